#pragma once

#include "platform/prop_plugin.h"

#include <QPointer>
#include <array>
#include <deque>

class QWidget;

namespace quorvane::propplugin {

class SeatPortrait;

// Start arguments (command-line field 15) that choose how the stand-in behaves.
enum StartArg : int16_t {
    kWithChests = 0,  // treasure chests at the end of a hand
    kNoChests = 1,    // props without chests
    kRefuseInit = 2,  // Initdll answers False
    kRefuseUsers = 3, // SetUserinfo answers False
};

// The stand-in prop plug-in. It plays the maker's part from what the client sees of it:
// - Initdll greets with a chat-log line and a timed label; GetBaoInfo gives the chest
//   layout for the scale mode (chests unless the start argument says otherwise);
// - F2 to F6 (SetKeyDown) use a prop: a line, and a record for the server (command 45);
// - records from the server: 44 asks for one output of any kind (byte 16 the kind, byte 17
//   and 18 a number, GBK text from byte 32); 45 reports a prop used by seat byte 16 on seat
//   byte 17 (absolute seat indexes), prop byte 18; 46 carries the hand's prop scores (for
//   absolute seat i, a signed little-endian 32-bit amount at 16 + 4i and the number of
//   chests at byte 32 + i);
// - GetScoreInfo answers 1 once the hand has ended (InitShowEnd) and its scores arrived;
// - the seats' pictures: the client hides its own when it hands a user over (SetUserinfo),
//   so the stand-in shows the player's face (the same picture the client's result sheet
//   shows) in the seat's place on the window Initdll names, until
//   ClearUser or the object goes; the pointer's moves over a portrait come out as kind 5
//   (the client shows that seat's card) and left clicks on another player's as kind 3
//   (the client whispers to that seat).
class StandInPropPlugin : public platform::PropPlugin
{
public:
    StandInPropPlugin() = default;
    ~StandInPropPlugin() override;

    bool Initdll(QString &userName, QString &credential, const QString &mode, int32_t mainWindow,
                 const QString &variant, int16_t &scaleMode, int16_t &startArg) override;
    bool GetBaoInfo(platform::BaoInfo &info) override;
    void Rec_MSG(std::span<uint8_t> record) override;
    int32_t CheckSendBuff() override;
    void GetSendBuff(QImage &picture, QString &text, QByteArray &record, int16_t &kind,
                     std::vector<int32_t> &a, std::vector<int32_t> &b) override;
    int16_t GetScoreInfo(QStringList &names, std::vector<double> &values,
                         QStringList &texts) override;
    void InitShowEnd() override;
    void InitShowNext(bool newHand) override;
    void ShowGif(int16_t which, bool on) override;
    void rec_state(int16_t code, bool on, int32_t extra = 0) override;
    bool SetUserinfo(QString &username, QString &name, uint8_t &seat, int16_t &rel, bool member,
                     uint8_t &sex, QString &bracketTitle, QString &face) override;
    void ClearUser(int16_t seat) override;
    void SetKeyDown(int16_t keyCode) override;
    void setbankstate(int16_t state) override;
    void FixBuffPos() override;
    bool ShowDwVideo(int16_t index, bool show, int16_t extra) override;
    void UpdataMyProp(bool flag) override;
    void InitExit(int16_t &flag) override;

private:
    struct Output
    {
        int16_t kind = 0;
        QString text;
        QByteArray record;
        std::vector<int32_t> a, b;
    };
    void line(const QString &text);
    void label(const QString &text, int ticks);
    void sendRecord(uint8_t cmd, uint8_t b16, uint8_t b17, uint8_t b18);
    int scaled(int v) const;
    int relOf(int absoluteSeat) const;
    QString seatName(int absoluteSeat) const;
    void showSeat(int rel, uint8_t sex, const QString &face);
    void pointerOver(int rel);
    void pointerLeft(int rel);
    void clickedOn(int rel);

    QPointer<QWidget> table_; // the table picture of the client's window
    std::array<QPointer<SeatPortrait>, 4> seatPictures_{};

    bool ready_ = false;
    int16_t scaleMode_ = 1;
    int16_t startArg_ = 0;
    QString user_;
    std::deque<Output> out_;
    // Per relative seat: the name the table shows; per absolute seat (flag bit): its
    // relative seat.
    std::array<QString, 4> names_{};
    std::array<int, 4> relOfSeat_{-1, -1, -1, -1};
    bool handEnded_ = false;
    bool scoresIn_ = false;
    std::array<int32_t, 4> amounts_{}; // by relative seat
    std::array<int, 4> chests_{};
    bool video_ = false;
};

// The pictures GetBaoInfo hands out, drawn here: a closed chest and a prize.
QImage ChestPicture(int width, int height);
QImage PrizePicture(int width, int height);
// The number of the client's face picture for a face code, as the client counts them: "m1" to
// "m10" are 0 to 9 (men), "w1" to "w10" 10 to 19 (women); -1 for any other code.
int FacePictureNumber(const QString &face);
// The client's face picture for a face code, as its result sheet shows it; a null image when
// the code has none or the client's pictures are not in this process.
QImage FacePicture(const QString &face);
// A seat's portrait where the client has no face picture: a framed bust, a woman's when the
// sex is 0 (the player card's 女), its colours chosen by the face name.
QImage SeatPicture(int width, int height, uint8_t sex, const QString &face);

} // namespace quorvane::propplugin
