#pragma once

#include "core/client.h"
#include "net/net_context.h"
#include "platform/timer_control.h"
#include "platform/window_bus.h"
#include "table/main_form_hooks.h"

#include <QImage>
#include <QWidget>
#include <array>
#include <future>
#include <memory>
#include <vector>

class QLabel;
class QListWidget;

namespace quorvane {
class ucAniGIF;
}
namespace quorvane::media {
class WebPanel;
class inode_pic;
class moveWord;
class APNG;
} // namespace quorvane::media

namespace quorvane::table {

class TableWindowView;
class TableDialogs;
class WindowShell;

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

    // The window frame, in twips on the window itself (made and painted by the shell).
    QLabel *Skin = nullptr;             // the skin bitmap, hidden
    std::array<QLabel *, 4> ImgClose{}; // 0 the button, 1..3 its normal, hover, pressed faces
    std::array<QLabel *, 4> ImgMin{};   // likewise for minimising
    QLabel *LbMove = nullptr;           // the drag bar
    QLabel *lcaption = nullptr;         // caption "Quorvane"
    QLabel *ImgIcon = nullptr;          // the window's icon

    // Controls on the table picture box Pic1 (design pixels times ScaleX and ScaleY).
    QLabel *Pic1 = nullptr;
    QLabel *Pic2 = nullptr; // the 800 x 600 table background, never shown
    std::array<QListWidget *, 2> Sysmsg{};
    QLabel *Location = nullptr;
    media::WebPanel *WebBrowser1 = nullptr;
    media::WebPanel *WebBrowser2 = nullptr;
    QLabel *Bird = nullptr; // the web panel's frame
    QLabel *LblShuffle = nullptr;
    QLabel *ImgShuffle = nullptr;
    platform::TimerControl TimerShuffle;

    // The seats, by relative seat (0 own, at the bottom; 1, 2, 3 along the top).
    std::array<QLabel *, 4> Tou{};   // avatars
    std::array<QLabel *, 4> Nid{};   // name
    std::array<QLabel *, 4> Cash{};  // gold
    std::array<QLabel *, 4> Level{}; // level
    std::array<QLabel *, 4> img_vip{};
    std::array<QLabel *, 4> OK{}; // ready marks
    std::array<QLabel *, 4> lbl_score{};
    std::array<QLabel *, 4> lbl_sort{};
    std::array<ucAniGIF *, 4> ucAni_BBQS{}; // emoticon players
    std::array<QLabel *, 5> Speak{};        // 0..2 bubbles beside seats 1..3
    std::array<int16_t, 4> SeatVoiceSet{};  // voice set 1..4 of each seat

    // The nine table buttons and the three play buttons (play, hint, pass).
    std::array<media::inode_pic *, 9> AnNiu{};
    std::array<media::inode_pic *, 3> Operation{};
    // Side buttons; their Tag property holds "0" for the normal picture, "1" for hover.
    QLabel *ImgJadeTask = nullptr;
    QLabel *ImgJadeExch = nullptr;
    QLabel *Bank = nullptr; // the goods window button
    bool BankHover = false;
    QLabel *bt_chipinfo_close = nullptr;
    QLabel *imgword1 = nullptr; // emoticon opener
    QLabel *imgword2 = nullptr; // quick phrase opener
    QLabel *imgLocation = nullptr;
    QLabel *lbl_matchtime = nullptr;
    QLabel *Lbchat = nullptr; // opens the chat log
    QWidget *Chat = nullptr;  // the chat box, made by the chat module

    // The hand: countdown, banker, multipliers, wild tile, dice, tiles.
    QLabel *ZhiNan = nullptr;
    QLabel *Host = nullptr;
    QLabel *Time_Img = nullptr;
    QLabel *Number = nullptr;
    QLabel *Zhuang = nullptr; // the banker mark
    QLabel *imgBeishu = nullptr;
    QLabel *lblBeishu = nullptr;
    QLabel *lblDifen = nullptr;
    QLabel *imgBeishu1 = nullptr;
    QLabel *lblDifen1 = nullptr;
    QLabel *Imgwealth = nullptr;
    QLabel *lbwealth = nullptr;
    std::array<QLabel *, 2> imgsezi{};
    std::array<QLabel *, 3> lbfont{}; // the room-rule labels
    QLabel *Dorrow = nullptr;         // the wild tile's panel
    QLabel *DW_Image = nullptr;
    QLabel *Words = nullptr;
    std::array<QLabel *, 2> Sai_Image{}; // the two dice thrown
    std::array<QLabel *, 16> SZ_Image{}; // faces 1..6, then ten rolling pictures
    std::array<QLabel *, 120> MJ_Image{};

    // The table animation of the start countdown and its timer.
    QLabel *Picture_ani1 = nullptr;
    QLabel *Picture_ani2 = nullptr;
    QLabel *Picture_ani3 = nullptr;
    platform::TimerControl Timer_ani;
    // The scrolling ticker and the reward sprite sheets (placed by their owners).
    media::moveWord *moveWord1 = nullptr;
    media::APNG *APNG_Jadefinish = nullptr;
    media::APNG *APNG_JadeKuang = nullptr;
    std::vector<media::APNG *> APNG_JadeNum;
    media::APNG *APNG_prize = nullptr;
    std::vector<media::APNG *> APNG_prizenum;

    // The table's view for the record handlers.
    TableWindowView &view() { return *view_; }
    // The window's frame: skin, caption, minimise and close buttons, drag bar.
    WindowShell &shell() { return *shell_; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void fillNetHooks();
    void applyScreenLayout(QSize screen);
    bool applyCommandLine();
    void installWindowProc();

    Client &client_;
    std::unique_ptr<net::NetContext> net_;
    std::unique_ptr<TableWindowView> view_;
    TableDialogs *dialogs_ = nullptr; // a child object of the window
    WindowShell *shell_ = nullptr;    // likewise
    std::unique_ptr<platform::BusWindow> bus_;
    platform::WindowProc previousProc_;
    bool windowProcInstalled_ = false;
    bool shown_ = false;
    bool unloaded_ = false;
    // The large table's picture, decoded on a thread of its own while the window is built.
    std::future<QImage> tableImage_;
    // The program has been ended from a handler of this window (a test catches the end).
    bool ended_ = false;
};

// The seventeen dialogs the window's close unloads, in order.
inline constexpr const char *kDialogsUnloadedOnClose[] = {
    "ChuPai", "frmExit",  "frmOtherExit", "frmReconnect", "frmSelect", "frmSpeakBox",
    "Hero",   "huifu",    "Information",  "Score",        "Talk",      "VosSet",
    "rule",   "FrmGoods", "frmBiaoqing",  "exchangeFrm",  "FrmVip"};

} // namespace quorvane::table
