#include "editor/app/aircraft_picker.h"

#include "editor/shell/aircraft_scan.h"
#include "editor/widgets/gui_text.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>
#include <thread>

namespace rivetbench::app {
using namespace rivetbench::shell;
using namespace rivetbench::widgets;
namespace {
constexpr int kFolderRole = Qt::UserRole + 1; // the folder column's whole path
} // namespace

struct AircraftPicker::Worker {
    std::jthread thread;
    bool running = false;
    // Which scan is current. A scan that ended just before the next began may still have results
    // queued to the window's thread; they carry their own number and are dropped.
    unsigned generation = 0;
};

AircraftPicker::AircraftPicker(std::filesystem::path simulatorFolder, QWidget* parent, Scanner scanner)
    : QDialog(parent), worker_(std::make_unique<Worker>()), scanner_(std::move(scanner)) {
    setObjectName("AircraftPicker");
    setWindowTitle(QStringLiteral("Find Aircraft"));
    resize(560, 420);
    auto* layout = new QVBoxLayout(this);
    edFilter_ = new QLineEdit(this);
    edFilter_->setObjectName("edFilter");
    edFilter_->setPlaceholderText(QStringLiteral("Type part of a title or folder name"));
    edFilter_->setClearButtonEnabled(true);
    layout->addWidget(edFilter_);

    items_ = new QStandardItemModel(0, 3, this);
    items_->setHorizontalHeaderLabels(
        {QStringLiteral("Title"), QStringLiteral("Type"), QStringLiteral("Folder")});
    filter_ = new QSortFilterProxyModel(this);
    filter_->setSourceModel(items_);
    filter_->setFilterCaseSensitivity(Qt::CaseInsensitive);
    filter_->setFilterKeyColumn(-1);
    lvAircraft_ = new QTreeView(this);
    lvAircraft_->setObjectName("lvAircraft");
    lvAircraft_->setModel(filter_);
    lvAircraft_->setRootIsDecorated(false);
    lvAircraft_->setUniformRowHeights(true);
    lvAircraft_->setAlternatingRowColors(true);
    lvAircraft_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The folder column shows the aircraft folder's own name, the part that tells two aircraft of
    // the same title apart (the Type column gives the rest); should it still be cut, its end stays,
    // and the tooltip has the whole path.
    lvAircraft_->setTextElideMode(Qt::ElideLeft);
    lvAircraft_->header()->resizeSection(0, 260);
    lvAircraft_->header()->resizeSection(1, 80);
    layout->addWidget(lvAircraft_, 1);

    auto* statusRow = new QHBoxLayout;
    status_ = new QLabel(this);
    status_->setObjectName("lbScanStatus");
    progress_ = new QProgressBar(this);
    progress_->setObjectName("pbScan");
    progress_->setMaximumWidth(180);
    progress_->setTextVisible(false);
    statusRow->addWidget(status_, 1);
    statusRow->addWidget(progress_);
    layout->addLayout(statusRow);

    auto* buttons = new QDialogButtonBox(this);
    open_ = buttons->addButton(QStringLiteral("&Open"), QDialogButtonBox::AcceptRole);
    open_->setObjectName("btnOpenAircraft");
    open_->setEnabled(false);
    auto* other = buttons->addButton(QStringLiteral("Simulator &Folder..."), QDialogButtonBox::ActionRole);
    other->setObjectName("btnSimFolder");
    buttons->addButton(QDialogButtonBox::Cancel);
    layout->addWidget(buttons);

    connect(edFilter_, &QLineEdit::textChanged, this, [this](const QString& text) {
        filter_->setFilterFixedString(text);
        if (!scanning()) showCount();
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &AircraftPicker::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(other, &QPushButton::clicked, this, &AircraftPicker::chooseSimulatorFolder);
    connect(lvAircraft_, &QTreeView::doubleClicked, this, &AircraftPicker::accept);
    connect(lvAircraft_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { open_->setEnabled(current.isValid()); });
    // Enter in the filter opens the first match.
    connect(edFilter_, &QLineEdit::returnPressed, this, [this] {
        if (!lvAircraft_->currentIndex().isValid() && filter_->rowCount() > 0)
            lvAircraft_->setCurrentIndex(filter_->index(0, 0));
        accept();
    });

    askSimulatorFolder = [this] {
        return toPath(QFileDialog::getExistingDirectory(this, QStringLiteral("Choose the simulator folder")));
    };
    if (simulatorFolder.empty()) {
        status_->setText(
            QStringLiteral("The simulator was not found. Choose its folder with \"Simulator Folder...\"."));
        progress_->hide();
    } else {
        scan(simulatorFolder);
    }
}

AircraftPicker::~AircraftPicker() {
    // The worker checks its stop token between folders; joining waits at most for one file.
    worker_->thread = {};
}

bool AircraftPicker::scanning() const {
    return worker_->running;
}

void AircraftPicker::scan(const std::filesystem::path& simulatorFolder) {
    worker_->thread = {}; // stops and joins a scan still running
    choice_.clear();
    items_->removeRows(0, items_->rowCount());
    progress_->show();
    progress_->setRange(0, 0);
    status_->setText(QStringLiteral("Looking for aircraft in %1 ...").arg(toQString(simulatorFolder)));
    worker_->running = true;
    const unsigned generation = ++worker_->generation;
    QPointer<AircraftPicker> self(this);
    // Called only on the window's thread, the one that changes the generation.
    const auto current = [self, generation] { return self && self->worker_->generation == generation; };
    worker_->thread = std::jthread([self, current, simulatorFolder,
                                    scanner = scanner_](std::stop_token stop) {
        auto progress = [self, current](std::size_t done, std::size_t total) {
            QMetaObject::invokeMethod(
                self,
                [self, current, done, total] {
                    if (!current()) return;
                    self->progress_->setRange(0, static_cast<int>(total));
                    self->progress_->setValue(static_cast<int>(done));
                },
                Qt::QueuedConnection);
        };
        std::vector<AircraftEntry> found = scanner(simulatorFolder, stop, progress);
        if (stop.stop_requested()) return;
        QMetaObject::invokeMethod(
            self,
            [self, current, found = std::move(found)] {
                if (!current()) return;
                for (const AircraftEntry& e : found) {
                    QList<QStandardItem*> row{new QStandardItem(fromUtf8(e.title)),
                                              new QStandardItem(fromUtf8(e.category)),
                                              new QStandardItem(toQString(e.folder.filename()))};
                    row[0]->setIcon(QIcon(QStringLiteral(":/icons/aircraft.svg")));
                    row[2]->setData(toQString(e.folder), kFolderRole);
                    row[2]->setToolTip(toQString(e.folder));
                    self->items_->appendRow(row);
                }
                self->worker_->running = false;
                self->progress_->hide();
                self->showCount();
                self->edFilter_->setFocus();
                if (!self->choice_.isEmpty() && !found.empty())
                    emit self->simulatorFolderChosen(self->choice_);
                emit self->scanFinished(static_cast<int>(found.size()));
            },
            Qt::QueuedConnection);
    });
}

void AircraftPicker::showCount() {
    const int all = items_->rowCount();
    const int shown = filter_->rowCount();
    if (all == 0)
        status_->setText(QStringLiteral("No aircraft found."));
    else if (shown == all)
        status_->setText(QStringLiteral("%1 aircraft").arg(all));
    else
        status_->setText(
            QStringLiteral("%1 of %2 aircraft match \"%3\"").arg(shown).arg(all).arg(edFilter_->text()));
}

void AircraftPicker::chooseSimulatorFolder() {
    const std::filesystem::path folder = askSimulatorFolder ? askSimulatorFolder() : std::filesystem::path();
    if (folder.empty()) return;
    scan(folder);
    choice_ = toQString(folder);
}

void AircraftPicker::accept() {
    const QModelIndex current = lvAircraft_->currentIndex();
    if (!current.isValid()) return;
    chosen_ = filter_->index(current.row(), 2).data(kFolderRole).toString();
    QDialog::accept();
}

} // namespace rivetbench::app
