#include "editor/app/live_settings.h"

#include "editor/widgets/gui_text.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>
#include <variant>

namespace rivetbench::app {
using namespace rivetbench::widgets;

void LiveSettings::bind(QCheckBox* box, bool shell::Settings::*field) {
    box->setChecked(values_.*field);
    connect(box, &QCheckBox::toggled, this, [this, field](bool on) { set(field, on); });
    onChange(field, box, [box](bool on) { box->setChecked(on); });
}

void LiveSettings::bind(QLineEdit* edit, std::string shell::Settings::*field) {
    edit->setText(fromUtf8(values_.*field));
    connect(edit, &QLineEdit::textChanged, this,
            [this, field](const QString& text) { set(field, text.toStdString()); });
    onChange(field, edit, [edit](const std::string& text) {
        if (edit->text().toStdString() != text) edit->setText(fromUtf8(text));
    });
}

void LiveSettings::read(const std::filesystem::path& file, const shell::SettingsDefaults& defaults,
                        const std::filesystem::path& oldRecentFile) {
    shell::Settings read = shell::ReadIniFile(file, defaults);
    if (read.recentFolders.empty() && !oldRecentFile.empty() && QFileInfo::exists(toQString(oldRecentFile))) {
        const QSettings old(toQString(oldRecentFile), QSettings::IniFormat);
        for (const QString& folder : old.value(QStringLiteral("folders")).toStringList())
            read.recentFolders.push_back(folder.toStdString());
    }
    for (const shell::SettingDecl& d : shell::declaredSettings())
        std::visit([&](auto field) { set(field, read.*field); }, d.field);
}

std::optional<std::string> LiveSettings::write(const std::filesystem::path& file) const {
    return shell::WriteIniFile(file, values_, values_.lastCfg);
}

} // namespace rivetbench::app
