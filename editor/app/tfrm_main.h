#pragma once

#include "editor/app/app_environment.h"
#include "editor/shell/settings.h"
#include "editor/config/aircraft_folder.h"
#include "editor/config/aircraft_model.h"

#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace rivetbench::edit {
class TfrmEditHint;
class TfrmEditValue;
} // namespace rivetbench::edit

namespace rivetbench::app {

class CfgFileWatch;
class EditHistory;
class MainPage;
class NavTree;
class SectionPanels;
class SettingsPage;
class TfrmAbout;
class SectionView;

// The one main window: the Main, Config and Settings pages, the icon bar, the links and the bottom
// buttons. It owns the aircraft model and shows it; reading and saving are the libraries' work.
class TfrmMain : public QWidget {
    Q_OBJECT
  public:
    explicit TfrmMain(AppEnvironment& env, QWidget* parent = nullptr);
    ~TfrmMain() override;

    config::AircraftModel& model() { return model_; }
    const config::FolderStatus& folderStatus() const { return status_; }
    AppEnvironment& environment() { return env_; }
    const shell::Settings& settings() const; // as the shell::Settings page shows them now
    SectionPanels& panels() { return *panels_; }
    MainPage& mainPage() { return *mainPage_; }
    EditHistory& history() { return *history_; }
    // Told of each write of aircraft.cfg the program makes, so that none is reported as another's.
    CfgFileWatch* fileWatch() const { return cfgWatch_; }

    // Page and panel switching.
    void imgMainIcoClick();
    void imgConfigClick();
    void imgSettingsClick();
    void ShowPanel(QWidget* panel);
    void ShowMainPanel();
    void ShowSettingsPanel();
    void HideAllPanels();
    // The tree node whose panel the Config page shows now; null on the other pages.
    const config::TreeNode* shownNode() const;
    // What the windows plugged in below read: the settings as the Settings page holds them now,
    // and the aircraft's title as the Main page shows it.
    shell::Settings currentSettings() const;
    QString aircraftTitle() const;
    // Pages plugged in from outside (the Problems page) live in the page area like Settings.
    void addPage(QWidget* page);
    void showPage(QWidget* page);
    // Shows the row a key of a section is edited in: the Config page, its panel (and variation),
    // the row selected. False when no table shows the key.
    bool showKey(std::string_view section, std::string_view key);
    // The same for a row of a table (a variation's table shows its variation). False when the row
    // is not on any panel.
    bool showRow(const config::TableDef& def, int row);

    // DirComboPathChange: the folder selector accepted a folder; the model is read from it.
    void DirComboPathChange(const QString& path);
    // ReadCfg on the current folder, with the status fields.
    void ReadCfg();
    // Save and Restore; false when a save failed (the caller then stays where it is).
    bool btnSaveClick();
    void btnRestoreClick();
    // The save offer made before the model is left: true when the caller may go on.
    //  Page:       a page change keeps the edits; asked once for the edits held (Save or go on).
    //  Rereads:    a change of the whole file reads it again; asked whenever edits are held (Save
    //              or go on), and the caller refuses while edits stand in the way.
    //  DropsEdits: closing the window or reading another folder would drop them: Save, Don't Save
    //              or Cancel; false for Cancel or a failed save, with every edit held.
    enum class Leaving { Page, Rereads, DropsEdits };
    bool offerSave(Leaving leaving);

    // lv<Table>DblClick for every table: opens TfrmEditValue on the row (HndTheVal included).
    void lvDblClick(SectionView* view, int row);
    edit::TfrmEditValue* editValueDialog() const { return editValue_; }
    edit::TfrmEditHint* editHintDialog() const { return editHint_; }

    // The folder to open when the window is first shown, in place of the one used last.
    void openAtStart(const QString& folder) { openAtStart_ = folder; }
    QString currentAircraftFolder() const { return currentFolder_; }
    QString selectedFolder() const { return selectedFolder_; }

    // What launches other programs or windows is plugged in here; a control whose hook is not set
    // is disabled rather than left doing nothing.
    std::function<void()> onFsx;
    std::function<void()> onHelp;
    std::function<void()> onNews;
    std::function<void()> onEditCurrent;
    std::function<void()> onEditOriginal;
    std::function<void()> onLaunchAirEditor;
    std::function<void()> onSdkNote;
    std::function<void()> onWebsite;
    std::function<void()> onClosing;  // the window is about to close: the save offer is behind it
    std::function<void()> onHintEdit; // the edit dialog's hint icon; opens TfrmEditHint unless replaced
    std::function<void()> onSaved;    // after a save or restore wrote aircraft.cfg (the raw editor reloads)
    // Before another folder is read (false keeps the current one), and after.
    std::function<bool()> onFolderLeaving;
    std::function<void()> onFolderChanged;
    // Shows a line of aircraft.cfg (0-based) in the raw editor; false when there is none.
    std::function<bool(int line)> onShowLine;
    void enableHookedControls();
    // The FSX button waits while a start or restart of the simulator runs.
    void setFsxBusy(bool busy);

  signals:
    void aircraftRead(); // after every read of the folder, saves and restores included

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FormCreate();
    void FormShow();
    bool FormCloseQuery();
    void FormClose();
    QWidget* buildHeader();
    QWidget* buildBottom();
    QWidget* buildFileNotice();
    void cfgChangedOnDisk();
    void cfgGoneFromDisk();
    void cfgBackOnDisk(bool unchanged);
    void buildShortcuts();
    void treeNodeChosen(int index);
    void leaveConfigFor(QWidget* page);
    void showSectionLinks(bool show);
    void syncPageButtons();
    void readFolder(const QString& folder);
    void browseForFolder();
    void findAircraft();
    void centreOnDesktop();
    void loadRecentFolders();
    void saveRecentFolders();
    QString startFolder(const shell::Settings& settings);
    void playClick(int index);
    void ApplyChanges(const QString& text);
    void updateUnsavedMark();
    // How a save offered or asked for ended; Discarded is Don't Save, when leaving.
    enum class SaveEnd { Done, Cancelled, Discarded, Failed };
    SaveEnd saveModel(bool leaving);

    AppEnvironment& env_;
    config::AircraftModel model_;
    config::FolderStatus status_;
    bool shown_ = false;
    bool firstConfigVisit_ = true;
    QString currentFolder_;  // the folder read last (LastCfg at start)
    QString selectedFolder_; // the selector's accepted path; written as LastCfg
    QString openAtStart_;    // given on the command line

    MainPage* mainPage_ = nullptr;
    SettingsPage* settingsPage_ = nullptr;
    NavTree* tree_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    SectionPanels* panels_ = nullptr;
    EditHistory* history_ = nullptr;
    QWidget* currentSectionPanel_ = nullptr;
    const config::TreeNode* currentNode_ = nullptr; // the node of currentSectionPanel_
    QWidget* sectionLinks_ = nullptr;
    QWidget* configPage_ = nullptr;
    TfrmAbout* about_ = nullptr;
    edit::TfrmEditValue* editValue_ = nullptr;
    edit::TfrmEditHint* editHint_ = nullptr;
    QLabel* lbUnsaved_ = nullptr;
    bool saveOffered_ = false; // the page-change offer was made for the edits held now
    CfgFileWatch* cfgWatch_ = nullptr;
    QWidget* pnlFileChanged_ = nullptr;
    QLabel* lbFileChanged_ = nullptr;
    QWidget* fileChangedButtons_ = nullptr;
    struct EditTarget {
        const config::TableDef* def = nullptr;
        int row = -1;
    } editTarget_; // the row the dialog was opened on
    QLabel* lbMainTitle_ = nullptr;
    std::array<QToolButton*, 3> pageButtons_{}; // Main, Config, shell::Settings
    // The controls enabled only while their hook is set.
    QPushButton* fsx_ = nullptr;
    QToolButton* help_ = nullptr;
    QToolButton* news_ = nullptr;
    QToolButton* fsEdit_ = nullptr;
    QToolButton* website_ = nullptr;
    QToolButton* sdkNote_ = nullptr;
};

} // namespace rivetbench::app
