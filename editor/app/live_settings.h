#pragma once

#include "editor/shell/settings.h"

#include <QObject>
#include <filesystem>
#include <optional>
#include <string>

class QCheckBox;
class QLineEdit;

namespace rivetbench::app {

// The settings while the program runs: every declared setting's one value, announced when it
// changes. Controls are bound to it, so what they show is what the program uses; Rivetbench.ini is
// read into it at the start and written from it at the end.
class LiveSettings : public QObject {
    Q_OBJECT
  public:
    explicit LiveSettings(QObject* parent = nullptr) : QObject(parent) {}

    const shell::Settings& values() const { return values_; }
    template <class T> void set(T shell::Settings::*field, T value) {
        if (values_.*field == value) return;
        values_.*field = std::move(value);
        emit changed(&shell::declaredSetting(field));
    }
    // Calls `f` with the new value whenever the setting in `field` changes, while `context` lives.
    template <class T, class F> QMetaObject::Connection onChange(T shell::Settings::*field, QObject* context, F f) {
        const shell::SettingDecl* which = &shell::declaredSetting(field);
        return connect(this, &LiveSettings::changed, context, [this, which, field, f](const shell::SettingDecl* d) {
            if (d == which) f(values_.*field);
        });
    }

    // A check box or a path field shows the setting and changes it.
    void bind(QCheckBox* box, bool shell::Settings::*field);
    void bind(QLineEdit* edit, std::string shell::Settings::*field);

    // Every setting as the file has it (a missing one at its default). Recent folders kept by
    // earlier versions in `oldRecentFile` are taken when the file lists none.
    void read(const std::filesystem::path& file, const shell::SettingsDefaults& defaults,
              const std::filesystem::path& oldRecentFile = {});
    std::optional<std::string> write(const std::filesystem::path& file) const;

  signals:
    void changed(const rivetbench::shell::SettingDecl* setting);

  private:
    shell::Settings values_;
};

} // namespace rivetbench::app
