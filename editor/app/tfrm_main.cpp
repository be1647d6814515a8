#include "editor/app/tfrm_main.h"

#include "editor/app/aircraft_picker.h"
#include "editor/app/cfg_file_watch.h"
#include "editor/app/edit_history.h"
#include "editor/app/gui_prompter.h"
#include "editor/app/main_page.h"
#include "editor/app/nav_tree.h"
#include "editor/app/problems_page.h"
#include "editor/app/sample_aircraft.h"
#include "editor/app/search_bar.h"
#include "editor/app/section_panels.h"
#include "editor/app/section_table_model.h"
#include "editor/app/section_view.h"
#include "editor/app/settings_page.h"
#include "editor/app/tfrm_about.h"
#include "editor/app/variation_actions.h"
#include "editor/app/window_placement.h"
#include "editor/config/ascii_text.h"
#include "editor/config/catalogue.h"
#include "editor/config/trim_rec.h"
#include "editor/edit/tfrm_edit_hint.h"
#include "editor/edit/tfrm_edit_value.h"
#include "editor/save/save_restore.h"
#include "editor/widgets/gui_text.h"
#include "editor/widgets/message_dlg.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace rivetbench::app {
using namespace rivetbench::edit;
using namespace rivetbench::shell;
using namespace rivetbench::widgets;
namespace fs = std::filesystem;

namespace {

const char* const kTitle = "Rivetbench for FSX";
const char* const kLoadFirst = "Before editing please load an aircraft first!";

// A page icon: raised only under the pointer, so the style's own focus mark hardly shows; the
// keyboard's focus gets a frame of its own.
class PageButton : public QToolButton {
  public:
    using QToolButton::QToolButton;

  protected:
    void paintEvent(QPaintEvent* event) override {
        QToolButton::paintEvent(event);
        if (!hasFocus()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
    void focusInEvent(QFocusEvent* event) override {
        QToolButton::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        QToolButton::focusOutEvent(event);
        update();
    }
};

QToolButton* pageButton(const char* name, const char* text, const char* icon, QWidget* parent) {
    auto* b = new PageButton(parent);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setObjectName(name);
    b->setText(QString::fromLatin1(text));
    QIcon i(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon)));
    i.addFile(QStringLiteral(":/icons/%1_over.svg").arg(QLatin1String(icon)), {}, QIcon::Active);
    i.addFile(QStringLiteral(":/icons/%1_over.svg").arg(QLatin1String(icon)), {}, QIcon::Normal, QIcon::On);
    b->setIcon(i);
    b->setIconSize(QSize(28, 28));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    b->setCheckable(true);
    b->setFixedSize(66, 54);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QToolButton* linkButton(const char* name, const char* text, const char* icon, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QString::fromLatin1(text));
    b->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon))));
    b->setIconSize(QSize(16, 16));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QPushButton* bottomButton(const char* name, const char* text, const char* icon, QWidget* parent) {
    auto* b = new QPushButton(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon))),
                              QString::fromLatin1(text), parent);
    b->setObjectName(name);
    b->setMinimumWidth(80);
    b->setAutoDefault(false);
    return b;
}

// The maker notice at the bottom: bold, underlined while the pointer is over it, a link to the
// maker's site.
class MakerLabel : public QLabel {
  public:
    MakerLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
        setCursor(Qt::PointingHandCursor);
        setUnderline(false);
    }
    std::function<void()> clicked;

  protected:
    void enterEvent(QEnterEvent* event) override {
        setUnderline(true);
        QLabel::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override {
        setUnderline(false);
        QLabel::leaveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && clicked)
            clicked();
        QLabel::mouseReleaseEvent(event);
    }

  private:
    void setUnderline(bool on) {
        QFont f = font();
        f.setBold(true);
        f.setUnderline(on);
        setFont(f);
    }
};

bool folderHasCfg(const QString& folder) {
    std::error_code ec;
    return !folder.isEmpty() && fs::is_regular_file(toPath(folder) / "aircraft.cfg", ec);
}

// Folders are held with a trailing separator, as the program always has.
QString withSeparator(QString path) {
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')) && !path.endsWith(QDir::separator()))
        path += QDir::separator();
    return path;
}

} // namespace

TfrmMain::TfrmMain(AppEnvironment& env, QWidget* parent) : QWidget(parent), env_(env) {
    setObjectName("TfrmMain");
    // "[*]" shows as "*" while edits are unsaved (updateUnsavedMark).
    setWindowTitle(QString::fromLatin1(kTitle) + QStringLiteral("[*]"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/rivetbench.svg")));
    resize(600, 470);
    setMinimumSize(600, 470);
    FormCreate();
}

TfrmMain::~TfrmMain() {
    // The table views read the model, a member: they must go before it does, not after in ~QWidget.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

void TfrmMain::FormCreate() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 8);
    layout->setSpacing(6);
    layout->addWidget(buildHeader());

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);

    configPage_ = new QWidget(this);
    auto* body = new QHBoxLayout(configPage_);
    body->setContentsMargins(0, 0, 0, 0);
    tree_ = new NavTree(configPage_);
    tree_->hide();
    stack_ = new QStackedWidget(configPage_);
    stack_->setObjectName("pageArea");
    stack_->addWidget(new QWidget); // nothing shown: HideAllPanels
    mainPage_ = new MainPage(env_.sounds.get());
    settingsPage_ = new SettingsPage(*env_.settings, env_.sounds.get());
    stack_->addWidget(mainPage_);
    stack_->addWidget(settingsPage_);
    panels_ = new SectionPanels(model_, env_.sounds.get(), stack_);
    body->addLayout(navColumnWithSearch(*this, tree_));
    body->addWidget(stack_, 1);
    layout->addWidget(configPage_, 1);

    sectionLinks_ = new QWidget(this);
    auto* links = new QHBoxLayout(sectionLinks_);
    links->setContentsMargins(0, 0, 0, 0);
    links->addStretch(1);
    auto* sdk = sdkNote_ = linkButton("SDKNoteLabel", "SDK Note", "sdk_note", sectionLinks_);
    auto* fsedit = fsEdit_ =
        linkButton("LaunchFSEditLabel", "Launch Air File Editor", "fsedit", sectionLinks_);
    sdk->setToolTip(QStringLiteral("Important note regarding these variables"));
    links->addWidget(sdk);
    links->addWidget(fsedit);
    sectionLinks_->hide();
    layout->addWidget(sectionLinks_);

    layout->addWidget(buildFileNotice());
    layout->addWidget(buildBottom());
    cfgWatch_ = new CfgFileWatch(this);
    connect(cfgWatch_, &CfgFileWatch::changedOnDisk, this, &TfrmMain::cfgChangedOnDisk);
    connect(cfgWatch_, &CfgFileWatch::goneFromDisk, this, &TfrmMain::cfgGoneFromDisk);
    connect(cfgWatch_, &CfgFileWatch::backOnDisk, this, &TfrmMain::cfgBackOnDisk);

    settingsPage_->fsDocsFolder = [this] { return env_.locations->GetFSDocsPath(); };
    settingsPage_->fsxFolder = [this] { return env_.simulatorFolder(); };
    about_ = new TfrmAbout(env_.sounds.get(), this);
    editValue_ = new TfrmEditValue(env_.sounds.get(), this);
    editValue_->setWindowModality(Qt::WindowModal); // the main window takes no input meanwhile
    editValue_->setHintFolders(env_.noteFolders);
    connect(editValue_, &TfrmEditValue::applied, this, &TfrmMain::ApplyChanges);
    editHint_ = new TfrmEditHint(editValue_, env_.sounds.get(), this);
    onHintEdit = [this] { editHint_->open(); };
    connect(editValue_, &TfrmEditValue::hintEditRequested, this, [this] {
        if (onHintEdit) onHintEdit();
    });
    connect(panels_, &SectionPanels::rowActivated, this, &TfrmMain::lvDblClick);
    history_ = new EditHistory(*this);
    connect(history_, &EditHistory::unsavedChanged, this, [this] {
        saveOffered_ = false;
        updateUnsavedMark();
    });

    connect(tree_, &NavTree::nodeChosen, this, &TfrmMain::treeNodeChosen);
    connect(mainPage_, &MainPage::folderChosen, this, &TfrmMain::DirComboPathChange);
    connect(mainPage_, &MainPage::browseRequested, this, &TfrmMain::browseForFolder);
    connect(mainPage_, &MainPage::findAircraftRequested, this, &TfrmMain::findAircraft);
    env_.settings->onChange(&shell::Settings::expandTree, this, [this](bool on) {
        tree_->setAutoFold(!on);
        on ? tree_->expandAllFromRoot() : tree_->collapseAllFromRoot();
    });
    connect(settingsPage_, &SettingsPage::centreRequested, this, &TfrmMain::centreOnDesktop);
    auto hook = [this](auto signal, std::function<void()> TfrmMain::*member) {
        connect(settingsPage_, signal, this, [this, member] {
            if (this->*member) (this->*member)();
        });
    };
    hook(&SettingsPage::editCurrentRequested, &TfrmMain::onEditCurrent);
    hook(&SettingsPage::editOriginalRequested, &TfrmMain::onEditOriginal);
    hook(&SettingsPage::launchAirEditorRequested, &TfrmMain::onLaunchAirEditor);
    connect(sdk, &QToolButton::clicked, this, [this] {
        playClick(0);
        if (onSdkNote) onSdkNote();
    });
    connect(fsedit, &QToolButton::clicked, this, [this] {
        playClick(0);
        if (onLaunchAirEditor) onLaunchAirEditor();
    });
    attachVariationActions(*this);
    attachProblemsPage(*this);
    // Tab moves on to the next control rather than from cell to cell: the arrows walk a table.
    for (QAbstractItemView* view : findChildren<QAbstractItemView*>())
        view->setTabKeyNavigation(false);
    enableHookedControls();
    buildShortcuts();
    qApp->installEventFilter(this);
    ShowMainPanel();
}

QWidget* TfrmMain::buildHeader() {
    // The title above the page icons, the links to their right, as the window has always had them.
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    left->setSpacing(2);
    auto* titleRow = new QHBoxLayout;
    auto* icon = new QLabel(header);
    icon->setPixmap(QIcon(QStringLiteral(":/icons/rivetbench.svg")).pixmap(24, 24));
    lbMainTitle_ = new QLabel(QStringLiteral("RIVETBENCH FOR FSX"), header);
    lbMainTitle_->setObjectName("lbMainTitle");
    QFont titleFont = lbMainTitle_->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    titleFont.setLetterSpacing(QFont::PercentageSpacing, 104);
    lbMainTitle_->setFont(titleFont);
    titleRow->addWidget(icon);
    titleRow->addWidget(lbMainTitle_);
    titleRow->addStretch(1);
    left->addLayout(titleRow);

    auto* pages = new QHBoxLayout;
    pages->setSpacing(4);
    auto* main = pageButton("lbMainIco", "Main", "page_main", header);
    auto* config = pageButton("lbConfigIco", "Config", "page_config", header);
    auto* settings = pageButton("lbSettingsIco", "shell::Settings", "page_settings", header);
    pageButtons_ = {main, config, settings};
    for (QToolButton* b : pageButtons_)
        pages->addWidget(b);
    pages->addStretch(1);
    left->addLayout(pages);
    row->addLayout(left, 1);
    connect(main, &QToolButton::clicked, this, &TfrmMain::imgMainIcoClick);
    connect(config, &QToolButton::clicked, this, &TfrmMain::imgConfigClick);
    connect(settings, &QToolButton::clicked, this, &TfrmMain::imgSettingsClick);

    auto* linkGrid = new QGridLayout;
    linkGrid->setSpacing(0);
    auto* web = website_ = linkButton("lbWebsite", "Kestrix Website", "link_web", header);
    auto* news = news_ = linkButton("lbNews", "Kestrix News", "link_news", header);
    auto* help = help_ = linkButton("lbHelpFile", "View Help File", "link_help", header);
    auto* about = linkButton("lbAbout", "About Rivetbench", "link_about", header);
    news->setToolTip(QStringLiteral("Open the Kestrix News Reader"));
    help->setToolTip(QStringLiteral("Access the Help file"));
    linkGrid->addWidget(web, 0, 0);
    linkGrid->addWidget(news, 1, 0);
    linkGrid->addWidget(help, 0, 1);
    linkGrid->addWidget(about, 1, 1);
    auto* linkColumn = new QVBoxLayout;
    linkColumn->addStretch(1);
    linkColumn->addLayout(linkGrid);
    row->addLayout(linkColumn);
    connect(web, &QToolButton::clicked, this, [this] {
        playClick(0);
        if (onWebsite) onWebsite();
    });
    connect(help, &QToolButton::clicked, this, [this] {
        playClick(0);
        if (onHelp) onHelp();
    });
    connect(about, &QToolButton::clicked, this, [this] {
        playClick(0);
        about_->show();
        about_->raise();
    });
    connect(news, &QToolButton::clicked, this, [this] {
        playClick(0);
        if (onNews) onNews();
    });
    return header;
}

// The quiet notice shown when another program changed aircraft.cfg: just a line when the file was
// read again, Reload and Keep when edits are held.
QWidget* TfrmMain::buildFileNotice() {
    pnlFileChanged_ = new QFrame(this);
    pnlFileChanged_->setObjectName("pnlFileChanged");
    pnlFileChanged_->setStyleSheet(QStringLiteral("#pnlFileChanged { background: palette(alternate-base); "
                                                  "border: 1px solid palette(mid); border-radius: 4px; }"));
    auto* row = new QHBoxLayout(pnlFileChanged_);
    row->setContentsMargins(8, 4, 4, 4);
    lbFileChanged_ = new QLabel(pnlFileChanged_);
    lbFileChanged_->setObjectName("lbFileChanged");
    lbFileChanged_->setWordWrap(true);
    row->addWidget(lbFileChanged_, 1);
    fileChangedButtons_ = new QWidget(pnlFileChanged_);
    auto* buttons = new QHBoxLayout(fileChangedButtons_);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto* reload = new QPushButton(QStringLiteral("Re&load"), fileChangedButtons_);
    reload->setObjectName("btnReloadChanged");
    reload->setToolTip(QStringLiteral("Read aircraft.cfg again; your unsaved edits are dropped"));
    auto* keep = new QPushButton(QStringLiteral("&Keep"), fileChangedButtons_);
    keep->setObjectName("btnKeepChanged");
    keep->setToolTip(QStringLiteral("Keep your edits; Save merges them into the file as it is now"));
    buttons->addWidget(reload);
    buttons->addWidget(keep);
    row->addWidget(fileChangedButtons_);
    auto* close = new QToolButton(pnlFileChanged_);
    close->setObjectName("btnCloseNotice");
    close->setText(QStringLiteral("\u2715"));
    close->setAutoRaise(true);
    close->setToolTip(QStringLiteral("Close this notice"));
    row->addWidget(close);
    connect(reload, &QPushButton::clicked, this, [this] {
        pnlFileChanged_->hide();
        ReadCfg();
    });
    connect(keep, &QPushButton::clicked, pnlFileChanged_, &QWidget::hide);
    connect(close, &QToolButton::clicked, pnlFileChanged_, &QWidget::hide);
    pnlFileChanged_->hide();
    return pnlFileChanged_;
}

void TfrmMain::cfgChangedOnDisk() {
    if (!model_.unsavedChanges || !model_.hasEdits()) {
        ReadCfg();
        lbFileChanged_->setText(
            QStringLiteral("aircraft.cfg was changed by another program and has been read again."));
        fileChangedButtons_->hide();
    } else {
        lbFileChanged_->setText(
            QStringLiteral("aircraft.cfg was changed by another program. Reload it (your unsaved "
                           "edits are dropped), or keep your edits: Save merges them into the "
                           "file as it is now."));
        fileChangedButtons_->show();
    }
    pnlFileChanged_->show();
}

// The tables stay as they are, edits included: Save says it cannot write the file while it is away.
void TfrmMain::cfgGoneFromDisk() {
    lbFileChanged_->setText(
        QStringLiteral("aircraft.cfg is no longer in its folder (moved away or deleted): %1\n%2")
            .arg(QDir::toNativeSeparators(cfgWatch_->path()),
                 model_.unsavedChanges
                     ? QStringLiteral("Your edits are kept; Save cannot write them until the file is back.")
                     : QStringLiteral("Save cannot write it until the file is back.")));
    fileChangedButtons_->hide();
    pnlFileChanged_->show();
}

void TfrmMain::cfgBackOnDisk(bool unchanged) {
    if (!unchanged) {
        cfgChangedOnDisk();
        lbFileChanged_->setText(QStringLiteral("aircraft.cfg is back. ") + lbFileChanged_->text());
        return;
    }
    lbFileChanged_->setText(QStringLiteral("aircraft.cfg is back in its folder, as it was: %1")
                                .arg(QDir::toNativeSeparators(cfgWatch_->path())));
    fileChangedButtons_->hide();
    pnlFileChanged_->show();
}

QWidget* TfrmMain::buildBottom() {
    auto* bottom = new QWidget(this);
    auto* row = new QHBoxLayout(bottom);
    row->setContentsMargins(0, 0, 0, 0);
    auto* maker = new MakerLabel(QStringLiteral("\u00A9 Kestrix"), bottom);
    maker->setObjectName("lbKestrix");
    maker->setToolTip(QStringLiteral(RIVETBENCH_WEB_HOST));
    // lbKestrixClick: the maker's site, without a click sound; the same launch as the web link.
    maker->clicked = [this] {
        if (onWebsite)
            onWebsite();
        else
            QDesktopServices::openUrl(QUrl(QStringLiteral(RIVETBENCH_WEB_HOST "/")));
    };
    row->addWidget(maker);
    row->addStretch(1);
    lbUnsaved_ = new QLabel(QStringLiteral("\u25CF Unsaved changes"), bottom);
    lbUnsaved_->setObjectName("lbUnsaved");
    lbUnsaved_->setStyleSheet(QStringLiteral("color: #b7791f; font-weight: bold;"));
    lbUnsaved_->setToolTip(
        QStringLiteral("Changed values are shown in bold; Save writes them into aircraft.cfg."));
    lbUnsaved_->hide();
    row->addWidget(lbUnsaved_);
    auto* fsx = fsx_ = bottomButton("btnFSX", "&FSX", "btn_fsx", bottom);
    auto* restore = bottomButton("btnRestore", "&Restore", "btn_restore", bottom);
    auto* save = bottomButton("btnSave", "&Save", "btn_save", bottom);
    auto* exit = bottomButton("btnExit", "&Exit", "btn_exit", bottom);
    fsx->setToolTip(QStringLiteral("Test the aircraft in the simulator (Ctrl+F)"));
    restore->setToolTip(QStringLiteral("Put the original aircraft.cfg back from its backup (Ctrl+R)"));
    save->setToolTip(QStringLiteral("Save the changes into aircraft.cfg (Ctrl+S)"));
    for (QPushButton* b : {fsx, restore, save, exit})
        row->addWidget(b);
    connect(fsx, &QPushButton::clicked, this, [this] {
        if (onFsx) onFsx();
    });
    connect(restore, &QPushButton::clicked, this, &TfrmMain::btnRestoreClick);
    connect(save, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(exit, &QPushButton::clicked, this, [this] {
        playClick(0);
        close();
    });
    return bottom;
}

void TfrmMain::buildShortcuts() {
    // Window-wide, like the form's key preview: they work whichever control has the focus.
    auto add = [this](QKeySequence key, auto action) {
        auto* s = new QShortcut(key, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, action);
    };
    add(QKeySequence(Qt::Key_Escape), [this] {
        if (stack_->currentWidget() != mainPage_) imgMainIcoClick();
    });
    add(QKeySequence(Qt::Key_F1), [this] {
        playClick(0); // as the Help link does
        if (onHelp) onHelp();
    });
    add(QKeySequence(Qt::CTRL | Qt::Key_F), [this] {
        if (onFsx) onFsx();
    });
    add(QKeySequence(Qt::CTRL | Qt::Key_R), [this] { btnRestoreClick(); });
    add(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { btnSaveClick(); });
}

// Esc in an open list or menu belongs to the pop-up. Claimed here, before the pop-up closes itself
// on the same key, which would leave the window's Esc shortcut to fire as well.
bool TfrmMain::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && QApplication::activePopupWidget() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmMain::enableHookedControls() {
    fsx_->setEnabled(bool(onFsx));
    help_->setEnabled(bool(onHelp));
    news_->setEnabled(bool(onNews));
    website_->setEnabled(bool(onWebsite));
    fsEdit_->setEnabled(bool(onLaunchAirEditor));
    sdkNote_->setEnabled(bool(onSdkNote));
    settingsPage_->setToolsEnabled(bool(onEditCurrent), bool(onEditOriginal), bool(onLaunchAirEditor));
    editValue_->setHintEditEnabled(bool(onHintEdit));
}

void TfrmMain::setFsxBusy(bool busy) {
    fsx_->setEnabled(!busy && bool(onFsx));
}

void TfrmMain::playClick(int index) {
    if (env_.sounds) env_.sounds->PlayUISound(index);
}

// ---- start and end ------------------------------------------------------------------------

void TfrmMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shown_) FormShow();
}

void TfrmMain::FormShow() {
    if (shown_) return;
    shown_ = true;
    enableHookedControls();
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const QPoint centred = centredPosition(screenRect, size());
    shell::SettingsDefaults defaults;
    defaults.centredTop = centred.y();
    defaults.centredLeft = centred.x();
    defaults.fsxPath = [this] { return env_.locations->GetFSXPath(); };
    defaults.fsDocsPath = [this] { return env_.locations->GetFSDocsPath(); };
    env_.settings->read(env_.settingsFile, defaults, env_.userDataFolder / "recent.ini");
    const shell::Settings& settings = env_.settings->values();
    panels_->setParameterWidth(settings.parameterWidth);
    loadRecentFolders();

    QList<QRect> screens;
    for (QScreen* s : QGuiApplication::screens())
        screens << s->availableGeometry();
    move(placeWindow(QPoint(settings.left, settings.top), frameGeometry().size(), screens, centred));

    tree_->SetNodeBoldState(tree_->root(), true);
    ShowMainPanel();

    const QString folder = openAtStart_.isEmpty() ? startFolder(settings) : openAtStart_;
    if (!folder.isEmpty()) {
        QDir dir(folder);
        if (dir.exists())
            DirComboPathChange(folder);
        else
            readFolder(withSeparator(folder)); // shows that the stored folder has no aircraft.cfg
    }
    tree_->setAutoFold(!settingsPage_->expandTree());
    settingsPage_->expandTree() ? tree_->expandAllFromRoot() : tree_->collapseAllFromRoot();
}

QString TfrmMain::startFolder(const shell::Settings& settings) {
    if (!settings.lastCfg.empty()) return QString::fromStdString(settings.lastCfg);
    const fs::path sim = env_.simulatorFolder();
    if (!sim.empty()) {
        const fs::path c172 = sim / "SimObjects" / "Airplanes" / "C172";
        std::error_code ec;
        if (fs::is_directory(c172, ec)) return toQString(c172);
    }
    // Nothing configured and no simulator: a working copy of the bundled sample.
    const fs::path sample = sampleAircraftFolder(env_.userDataFolder);
    return sample.empty() ? QString() : toQString(sample);
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    about_->hide();
    event->accept();
}

bool TfrmMain::FormCloseQuery() {
    // A failed save keeps the window open with the edits still marked.
    if (!offerSave(Leaving::DropsEdits)) return false;
    if (onClosing) onClosing();
    return true;
}

void TfrmMain::FormClose() {
    LiveSettings& settings = *env_.settings;
    settings.set(&shell::Settings::top, pos().y());
    settings.set(&shell::Settings::left, pos().x());
    settings.set(&shell::Settings::parameterWidth, panels_->parameterWidth());
    // An empty value means "not chosen this time", so the stored one stays.
    if (!selectedFolder_.isEmpty()) settings.set(&shell::Settings::lastCfg, selectedFolder_.toStdString());
    saveRecentFolders();
    if (auto error = settings.write(env_.settingsFile))
        MessageDlgCtr(this, QString::fromStdString(*error), MsgDlgType::Error, QMessageBox::Ok);
}

void TfrmMain::loadRecentFolders() {
    QStringList folders;
    for (const std::string& folder : env_.settings->values().recentFolders)
        folders << fromUtf8(folder);
    mainPage_->setRecentFolders(folders);
}

void TfrmMain::saveRecentFolders() {
    std::vector<std::string> folders;
    for (const QString& folder : mainPage_->recentFolders())
        folders.push_back(folder.toStdString());
    env_.settings->set(&shell::Settings::recentFolders, std::move(folders));
}

// ---- pages --------------------------------------------------------------------------------

void TfrmMain::HideAllPanels() {
    stack_->setCurrentIndex(0);
}

void TfrmMain::ShowMainPanel() {
    HideAllPanels();
    stack_->setCurrentWidget(mainPage_);
    syncPageButtons();
}

void TfrmMain::ShowSettingsPanel() {
    HideAllPanels();
    stack_->setCurrentWidget(settingsPage_);
    syncPageButtons();
}

void TfrmMain::ShowPanel(QWidget* panel) {
    if (!panel) return;
    HideAllPanels();
    stack_->setCurrentWidget(panel);
    currentSectionPanel_ = panel;
    currentNode_ = nullptr;
    for (const config::TreeNode& n : config::Catalogue::instance().treeNodes())
        if (panels_->panelForNode(n.index) == panel) currentNode_ = &n;
    showSectionLinks(currentNode_ && currentNode_->has(config::kSectionLinks));
    syncPageButtons();
}

const config::TreeNode* TfrmMain::shownNode() const {
    return currentSectionPanel_ && stack_->currentWidget() == currentSectionPanel_ && isVisible()
               ? currentNode_
               : nullptr;
}

void TfrmMain::addPage(QWidget* page) {
    stack_->addWidget(page);
}

void TfrmMain::showPage(QWidget* page) {
    if (!offerSave(Leaving::Page)) return;
    tree_->hide();
    showSectionLinks(false);
    HideAllPanels();
    stack_->setCurrentWidget(page);
    syncPageButtons();
}

bool TfrmMain::showKey(std::string_view section, std::string_view key) {
    const auto hasKey = [&](const auto& row) { return config::equalsIgnoreCase(row.key, key); };
    for (const config::RowRef& ref : config::Catalogue::instance().findKey(section, key)) {
        // A variation's table is filled only while it is on show: its rows are the catalogue's.
        int row = -1;
        if (ref.table->kind == config::TableKind::Variation) {
            const auto defs = config::variationRows();
            row = static_cast<int>(std::find_if(defs.begin(), defs.end(), hasKey) - defs.begin());
        } else {
            const auto& rows = model_.table(*ref.table).rows;
            row = static_cast<int>(std::find_if(rows.begin(), rows.end(), hasKey) - rows.begin());
        }
        if (showRow(*ref.table, row)) return true;
    }
    return false;
}

bool TfrmMain::showRow(const config::TableDef& def, int row) {
    if (row < 0) return false;
    if (def.kind == config::TableKind::Variation) {
        const auto& list = model_.variationList();
        const auto at = std::find(list.begin(), list.end(), def.variation);
        if (at == list.end()) return false; // a variation past those shown
        if (static_cast<int>(at - list.begin()) != model_.chosenPosition())
            panels_->chooseVariation(static_cast<int>(at - list.begin()));
    }
    if (row >= static_cast<int>(model_.table(def).rows.size())) return false;
    SectionView* view = panels_->view(model_.table(def));
    const config::TreeNode* node = nullptr;
    for (const config::TreeNode& n : config::Catalogue::instance().treeNodes())
        if (panels_->panelForNode(n.index) && panels_->panelForNode(n.index)->isAncestorOf(view)) node = &n;
    if (!view || !node) return false;
    if (!tree_->isVisibleTo(this)) {
        tree_->show();
        firstConfigVisit_ = false;
    }
    tree_->setCurrentItem(tree_->node(node->index));
    ShowPanel(panels_->panelForNode(node->index));
    view->selectRow(row);
    view->scrollTo(view->model()->index(row, 0));
    view->setFocus();
    return true;
}

const shell::Settings& TfrmMain::settings() const {
    return env_.settings->values();
}

shell::Settings TfrmMain::currentSettings() const {
    return env_.settings->values();
}

QString TfrmMain::aircraftTitle() const {
    return mainPage_->title();
}

void TfrmMain::syncPageButtons() {
    const auto& [main, config, settings] = pageButtons_;
    // A plugged-in page belongs to the Main page, which links to it.
    const QToolButton* page = tree_->isVisibleTo(this)                   ? config
                              : stack_->currentWidget() == settingsPage_ ? settings
                                                                         : main;
    for (QToolButton* b : pageButtons_)
        b->setChecked(b == page);
}

void TfrmMain::showSectionLinks(bool show) {
    sectionLinks_->setVisible(show);
}

void TfrmMain::imgMainIcoClick() {
    leaveConfigFor(mainPage_);
}

void TfrmMain::imgSettingsClick() {
    leaveConfigFor(settingsPage_);
}

// The Main and Settings icons: pending edits are offered for saving first; a failed save keeps
// the page where it is.
void TfrmMain::leaveConfigFor(QWidget* page) {
    playClick(0);
    if (!offerSave(Leaving::Page)) {
        syncPageButtons();
        return;
    }
    tree_->hide();
    showSectionLinks(false);
    if (stack_->currentWidget() != page) page == mainPage_ ? ShowMainPanel() : ShowSettingsPanel();
    syncPageButtons();
}

void TfrmMain::imgConfigClick() {
    playClick(0);
    if (!folderHasCfg(currentFolder_)) {
        MessageDlgCtr(this, QString::fromLatin1(kLoadFirst), MsgDlgType::Information, QMessageBox::Ok);
        syncPageButtons(); // the page stays as it was, and so does its icon
        return;
    }
    if (tree_->isVisibleTo(this)) {
        syncPageButtons();
        return;
    }
    tree_->show();
    if (settingsPage_->expandTree()) tree_->expandAllFromRoot();
    tree_->setFocus();
    if (firstConfigVisit_) {
        firstConfigVisit_ = false;
        // The node of the panel shown is the one highlighted.
        const config::TreeNode* first = config::Catalogue::instance().treeNode(config::kFirstShown);
        tree_->setCurrentItem(tree_->node(first->index));
        ShowPanel(panels_->panelForNode(first->index));
    } else {
        ShowPanel(currentSectionPanel_);
    }
}

void TfrmMain::treeNodeChosen(int index) {
    // The root has no panel of its own: the panel shown stays.
    if (!tree_->isVisibleTo(this)) return;
    ShowPanel(panels_->panelForNode(index));
}

void TfrmMain::centreOnDesktop() {
    QScreen* s = screen();
    if (!s) return;
    const QPoint centred = centredPosition(s->geometry(), frameGeometry().size());
    if (pos() == centred) {
        MessageDlgCtr(this, QStringLiteral("The Rivetbench window is already centered!"),
                      MsgDlgType::Information, QMessageBox::Ok);
        return;
    }
    if (MessageDlgCtr(
            this, QStringLiteral("Are you sure you want to Center the\r\nRivetbench window on your Desktop?"),
            MsgDlgType::Confirmation, QMessageBox::Yes | QMessageBox::Cancel) == QMessageBox::Yes)
        move(centred);
}

// ---- the aircraft folder ------------------------------------------------------------------

void TfrmMain::DirComboPathChange(const QString& path) {
    QString folder = QDir::cleanPath(path.trimmed());
    if (folder.isEmpty()) return;
    if (!QDir(folder).exists()) {
        MessageDlgCtr(
            this, QStringLiteral("The folder \"%1\" does not exist.").arg(QDir::toNativeSeparators(folder)),
            MsgDlgType::Warning, QMessageBox::Ok);
        mainPage_->setSelectedPath(selectedFolder_, status_.found);
        return;
    }
    // Edits would be dropped by the read: offer to save them first, as leaving the page does.
    if ((onFolderLeaving && !onFolderLeaving()) || !offerSave(Leaving::DropsEdits)) {
        mainPage_->setSelectedPath(selectedFolder_, status_.found);
        return;
    }
    folder = QDir::toNativeSeparators(folder);
    selectedFolder_ = folder;
    readFolder(withSeparator(folder));
    // Only a folder that was read goes into the recent list.
    mainPage_->setSelectedPath(folder, status_.found);
}

void TfrmMain::readFolder(const QString& folder) {
    const bool changed = folder != currentFolder_;
    currentFolder_ = folder;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    status_ = config::openAircraftFolder(toPath(folder), env_.programFolder, model_);
    history_->aircraftRead();
    panels_->refresh(status_.encoding);
    panels_->setVariationsNotShown(status_.variationsNotShown);
    mainPage_->showStatus(status_);
    saveOffered_ = false;
    pnlFileChanged_->hide();
    cfgWatch_->watch(status_.found ? toQString(status_.cfgPath) : QString());
    updateUnsavedMark();
    QApplication::restoreOverrideCursor();
    if (!status_.readError.empty())
        MessageDlgCtr(this, fromUtf8(status_.readError), MsgDlgType::Error, QMessageBox::Ok);
    if (changed && onFolderChanged) onFolderChanged();
    emit aircraftRead();
}

void TfrmMain::ReadCfg() {
    readFolder(currentFolder_);
}

void TfrmMain::browseForFolder() {
    playClick(0);
    const QString start = selectedFolder_.isEmpty() ? QDir::homePath() : selectedFolder_;
    const QString folder =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Choose an aircraft folder"), start);
    if (!folder.isEmpty()) DirComboPathChange(folder);
}

void TfrmMain::findAircraft() {
    playClick(0);
    AircraftPicker picker(env_.simulatorFolder(), this);
    connect(&picker, &AircraftPicker::simulatorFolderChosen, this,
            [this](const QString& folder) { env_.chooseSimulatorFolder(toPath(folder)); });
    if (picker.exec() == QDialog::Accepted && !picker.chosenFolder().isEmpty())
        DirComboPathChange(picker.chosenFolder());
}

// ---- save and restore ---------------------------------------------------------------------

bool TfrmMain::offerSave(Leaving leaving) {
    if (!model_.unsavedChanges) return true;
    if (leaving == Leaving::Page && saveOffered_) return true;
    switch (saveModel(leaving == Leaving::DropsEdits)) {
    case SaveEnd::Failed:
        return false; // the window, and the edits, stay
    case SaveEnd::Cancelled:
        if (leaving == Leaving::DropsEdits) return false;
        break;
    default:
        break;
    }
    // Answered (or saved): page changes do not ask again, but the edits, if kept, stay marked and
    // closing the window still asks.
    saveOffered_ = true;
    updateUnsavedMark();
    return true;
}

void TfrmMain::updateUnsavedMark() {
    lbUnsaved_->setVisible(model_.unsavedChanges);
    setWindowModified(model_.unsavedChanges);
}

void TfrmMain::lvDblClick(SectionView* view, int row) {
    if (!view || row < 0) return;
    config::SectionTable& table = model_.table(view->def());
    if (row >= static_cast<int>(table.rows.size())) return;
    const config::Row& r = table.rows[static_cast<std::size_t>(row)];
    // HndTheVal
    std::string value = r.value;
    const bool removeComments = settingsPage_->removeComments();
    if (removeComments) value = config::TrimRec(value);
    editTarget_ = {&view->def(), row};
    editValue_->open(fromUtf8(r.caption), fromFileText(value, status_.encoding), removeComments);
}

void TfrmMain::ApplyChanges(const QString& text) {
    if (!editTarget_.def) return;
    QString refused;
    const auto bytes = toFileTextExact(text, status_.encoding, &refused);
    if (!bytes) {
        MessageDlgCtr(
            this,
            QStringLiteral("This aircraft.cfg (%1) cannot store these characters: %2\r\n\r\nThe value "
                           "was not changed.")
                .arg(fromUtf8(config::encodingName(status_.encoding)), refused),
            MsgDlgType::Error, QMessageBox::Ok);
        return;
    }
    history_->setValue(*editTarget_.def, editTarget_.row, *bytes);
}

bool TfrmMain::btnSaveClick() {
    return saveModel(false) != SaveEnd::Failed;
}

TfrmMain::SaveEnd TfrmMain::saveModel(bool leaving) {
    // Text that cannot be stored is refused before anything is asked or written; leaving may still
    // go on without it.
    if (const QString unstorable = panels_->unstorableText(); !unstorable.isEmpty()) {
        if (!leaving) {
            MessageDlgCtr(this, unstorable, MsgDlgType::Error, QMessageBox::Ok);
            return SaveEnd::Failed;
        }
        const auto answer =
            MessageDlgCtr(this, unstorable + QStringLiteral("\r\n\r\nLeave without saving your edits?"),
                          MsgDlgType::Warning,
                          {{QMessageBox::Discard, QStringLiteral("Do&n't Save")},
                           {QMessageBox::Cancel, QStringLiteral("Cancel")}});
        return answer == QMessageBox::Discard ? SaveEnd::Discarded : SaveEnd::Cancelled;
    }
    GuiPrompter prompter(this, env_.sounds.get());
    WatchedFileStore files(cfgWatch_);
    save::SaveContext ctx{toPath(currentFolder_), &model_, status_.encoding, settingsPage_->removeBlanks()};
    ctx.leaving = leaving;
    // The question shows, behind "Show Details...", the lines the save writes.
    const save::CommandResult result = save::btnSaveClick(ctx, prompter, files);
    if (result.outcome == save::Outcome::Done && onSaved) onSaved();
    if (result.reread) history_->rereadAfterSave();
    updateUnsavedMark();
    switch (result.outcome) {
    case save::Outcome::Failed:
        return SaveEnd::Failed;
    case save::Outcome::Cancelled:
        return SaveEnd::Cancelled;
    case save::Outcome::Discarded:
        return SaveEnd::Discarded;
    default:
        return SaveEnd::Done;
    }
}

void TfrmMain::btnRestoreClick() {
    GuiPrompter prompter(this, env_.sounds.get());
    WatchedFileStore files(cfgWatch_);
    const save::SaveContext ctx{toPath(currentFolder_), &model_, status_.encoding,
                                settingsPage_->removeBlanks()};
    const save::CommandResult result = save::btnRestoreClick(ctx, prompter, files);
    if (result.outcome == save::Outcome::Done && onSaved) onSaved();
    if (result.reread) ReadCfg();
}

} // namespace rivetbench::app
