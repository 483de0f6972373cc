#pragma once

#include "core/client.h"
#include "net/net_context.h"
#include "platform/timer_control.h"
#include "platform/window_bus.h"
#include "table/main_form_hooks.h"

#include <QWidget>
#include <array>
#include <memory>

class QLabel;
class QListWidget;

namespace quorvane::media {
class WebPanel;
}

namespace quorvane::table {

class TableWindowView;
class TableDialogs;

// The game table window. Start-up (Form_Load) reads the lobby's command line, lays the
// window out for the screen, builds the login record and connects; the window procedure it
// installs answers the lobby. The table's own drawing comes with the table's later parts;
// every control the start-up, the reset and the leave paths touch exists here.
class MainForm : public QWidget
{
    Q_OBJECT
public:
    explicit MainForm(Client &client, QWidget *parent = nullptr);
    ~MainForm() override;

    // The caption the window is designed with.
    static constexpr const char *kDesignCaption = "qvane";
    // The lobby's window title when the command line does not name one.
    static constexpr const char *kDefaultLobbyTitle = "Darrowen山庄";
    // The room label's designed font size.
    static constexpr double kLocationPoints = 12;

    Client &client() { return client_; }
    net::NetContext &net() { return *net_; }
    // The table's dialogs, made on first use.
    TableDialogs &dialogs();
    MainFormHooks hooks;

    // The program's start-up, run once with the process's command line.
    void Form_Load();
    // The window was shown, restored, resized or minimised.
    void Form_Resize();
    // The window is closed from outside: everything is put away and the program ends.
    void Form_Unload();

    // The window on the bus (registered when the window is first shown).
    platform::BusWindow *busWindow() const { return bus_.get(); }
    bool windowProcInstalled() const { return windowProcInstalled_; }

    // Controls on the table picture box Pic1 (design pixels times ScaleX and ScaleY).
    QLabel *Pic1 = nullptr;
    QLabel *Pic2 = nullptr; // the 800 x 600 table background, never shown
    std::array<QListWidget *, 2> Sysmsg{};
    QLabel *Location = nullptr;
    media::WebPanel *WebBrowser1 = nullptr;
    media::WebPanel *WebBrowser2 = nullptr;
    QLabel *LblShuffle = nullptr;
    QLabel *ImgShuffle = nullptr;
    platform::TimerControl TimerShuffle;
    std::array<QLabel *, 4> Tou{};
    std::array<QLabel *, 4> Nid{};
    std::array<QLabel *, 4> Cash{};
    std::array<QLabel *, 4> Level{};
    std::array<QLabel *, 4> img_vip{};
    std::array<QLabel *, 4> OK{};
    std::array<QLabel *, 4> lbl_score{};
    std::array<QLabel *, 4> lbl_sort{};
    std::array<QLabel *, 4> ucAni_BBQS{};
    std::array<QLabel *, 5> Speak{};
    std::array<QLabel *, 9> AnNiu{};
    std::array<QLabel *, 3> lbfont{}; // the room-rule labels
    QLabel *Words = nullptr;
    QLabel *DW_Image = nullptr;
    QLabel *lblBeishu = nullptr;
    QLabel *lbwealth = nullptr;
    QLabel *Imgwealth = nullptr;
    QLabel *Time_Img = nullptr;
    QLabel *Number = nullptr;
    QLabel *ImgShowMatch = nullptr;
    QLabel *ImgShowSort = nullptr;
    QWidget *Pic_matchDetail = nullptr;
    QWidget *Pic_sortDetail = nullptr;
    QLabel *ImgOpenMatchBtn = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void fillNetHooks();
    void applyScreenLayout(QSize screen);
    void placeDefaultControls();
    bool applyCommandLine();
    void installWindowProc();

    Client &client_;
    std::unique_ptr<net::NetContext> net_;
    std::unique_ptr<TableWindowView> view_;
    TableDialogs *dialogs_ = nullptr; // a child object of the window
    std::unique_ptr<platform::BusWindow> bus_;
    platform::WindowProc previousProc_;
    bool windowProcInstalled_ = false;
    bool shown_ = false;
    bool unloaded_ = false;
    // The program has been ended from a handler of this window (a test catches the end).
    bool ended_ = false;
};

// The seventeen dialogs the window's close unloads, in order.
inline constexpr const char *kDialogsUnloadedOnClose[] = {
    "ChuPai", "frmExit",  "frmOtherExit", "frmReconnect", "frmSelect", "frmSpeakBox",
    "Hero",   "huifu",    "Information",  "Score",        "Talk",      "VosSet",
    "rule",   "FrmGoods", "frmBiaoqing",  "exchangeFrm",  "FrmVip"};

} // namespace quorvane::table
