#include "tools/propplugin/stand_in_plugin.h"

#include "tools/propplugin/seat_portrait.h"

#include <QLabel>
#include <QStringDecoder>
#include <QWidget>
#include <cmath>

namespace quorvane::propplugin {

namespace {

constexpr size_t kRecordSize = 272;
constexpr int16_t kF1 = 112, kF2 = 113, kF6 = 117;
constexpr int16_t kWhisperKind = 3, kCardKind = 5;
const std::array<const char *, 5> kPropNames = {"鲜花", "鸡蛋", "啤酒", "炸弹", "香吻"};

// Seat flags 1, 2, 4, 8 to seat indexes 0 to 3.
int SeatIndex(uint8_t flag)
{
    // Only a single set bit counts: flag 4 gives seat 2, while 0, 3 or any flag above 8 gives -1.
    for (int i = 0; i < 4; ++i)
        if (flag == (1u << i))
            return i;
    return -1;
}

QString PropName(int p)
{
    return QString::fromUtf8(kPropNames[size_t(p - 1)]);
}

int32_t Le32(std::span<const uint8_t> r, size_t at)
{
    return int32_t(uint32_t(r[at]) | uint32_t(r[at + 1]) << 8 | uint32_t(r[at + 2]) << 16 |
                   uint32_t(r[at + 3]) << 24);
}

QString GbkText(std::span<const uint8_t> r, size_t from)
{
    // The text runs to the first NUL or to the record's end, whichever comes first.
    size_t end = from;
    while (end < r.size() && r[end] != 0)
        ++end;
    QStringDecoder gbk("GBK");
    return gbk(
        QByteArrayView(reinterpret_cast<const char *>(r.data() + from), qsizetype(end - from)));
}

} // namespace

StandInPropPlugin::~StandInPropPlugin()
{
    // The portraits are children of the table widget; a QPointer is null once that widget has
    // deleted them, and deleting null does nothing.
    for (QPointer<SeatPortrait> &pic : seatPictures_)
        delete pic.data();
}

bool StandInPropPlugin::Initdll(QString &userName, QString &, const QString &, int32_t mainWindow,
                                const QString &, int16_t &scaleMode, int16_t &startArg)
{
    if (startArg == kRefuseInit)
        return false;
    ready_ = true;
    // The seats are drawn on the table picture of the window the client names.
    if (QWidget *window = mainWindow ? QWidget::find(WId(uint32_t(mainWindow))) : nullptr) {
        QWidget *table = window->findChild<QWidget *>(QStringLiteral("Pic1"));
        table_ = table ? table : window;
    }
    user_ = userName;
    scaleMode_ = scaleMode;
    startArg_ = startArg;
    out_.clear();
    line(QStringLiteral("道具系统已启动：按F2至F6使用道具"));
    label(QStringLiteral("欢迎来到Quorvane道具乐园"), 30);
    return true;
}

// Example: in mode 2, 64 becomes lround(50.0) = 50 and 302 becomes lround(235.9375) = 236.
int StandInPropPlugin::scaled(int v) const
{
    // Mode 2 is the 800 x 600 table.
    return scaleMode_ == 2 ? int(std::lround(v * 0.78125)) : v;
}

bool StandInPropPlugin::GetBaoInfo(platform::BaoInfo &info)
{
    if (!ready_)
        return false;
    info.chestSize = {scaled(64), scaled(56)};
    // Fifteen chests in three rows of five: k = 7 is column 2, row 1, at (470, 330) before
    // scaling.
    for (int k = 0; k < 15; ++k)
        info.chestPos[size_t(k)] = {scaled(302 + 84 * (k % 5)), scaled(250 + 80 * (k / 5))};
    info.centre = {scaled(512), scaled(330)};
    const std::array<std::array<int, 2>, 4> seats = {{{40, 690}, {30, 30}, {373, 30}, {716, 30}}};
    for (size_t s = 0; s < 4; ++s)
        info.seatPoint[s] = {scaled(seats[s][0]), scaled(seats[s][1])};
    info.promptAnchor = {scaled(512), scaled(180)};
    info.showTiming = {100, 10};
    info.chestPicture = ChestPicture(info.chestSize[0], info.chestSize[1]);
    info.prizeSize = {scaled(48), scaled(48)};
    info.prizePicture = PrizePicture(info.prizeSize[0], info.prizeSize[1]);
    // The layout is filled even when kNoChests makes the answer false.
    return startArg_ != kNoChests;
}

void StandInPropPlugin::line(const QString &text)
{
    out_.push_back(Output{0, text, {}, {}, {}});
}

void StandInPropPlugin::label(const QString &text, int ticks)
{
    Output o{1, text, {}, {}, {}};
    o.a = {scaled(320), scaled(30), scaled(352), scaled(230)}; // width, height, left, top
    o.b = {100, ticks, 12, 65535, 2}; // ms per tick, ticks, font size, yellow, centred
    out_.push_back(std::move(o));
}

void StandInPropPlugin::sendRecord(uint8_t cmd, uint8_t b16, uint8_t b17, uint8_t b18)
{
    // The command sits at byte 3 and the arguments at bytes 16 to 18, the same offsets Rec_MSG
    // reads; every other byte stays zero.
    Output o{2, {}, QByteArray(qsizetype(kRecordSize), '\0'), {}, {}};
    o.record[3] = char(cmd);
    o.record[16] = char(b16);
    o.record[17] = char(b17);
    o.record[18] = char(b18);
    out_.push_back(std::move(o));
}

int StandInPropPlugin::relOf(int absoluteSeat) const
{
    const int r = relOfSeat_[size_t(absoluteSeat)];
    // An absolute seat that SetUserinfo has not mapped falls back to the relative seat with the
    // same index.
    return r >= 0 ? r : absoluteSeat;
}

QString StandInPropPlugin::seatName(int absoluteSeat) const
{
    const QString &n = names_[size_t(relOf(absoluteSeat))];
    return n.isEmpty() ? QStringLiteral("%1号座玩家").arg(absoluteSeat + 1) : n;
}

void StandInPropPlugin::Rec_MSG(std::span<uint8_t> r)
{
    if (!ready_ || r.size() < kRecordSize)
        return;
    switch (r[3]) {
    case 44: { // one output of the kind the server asks for
        // Bytes 17 and 18 form a little-endian 16-bit number: 0x34 and 0x12 give 4660.
        const int16_t n = int16_t(r[17] | r[18] << 8);
        const QString text = GbkText(r, 32);
        switch (r[16]) {
        case 0:
            line(text);
            break;
        case 1:
            label(text, 20);
            break;
        case 2:
            // Kind 2 returns a command-44 record to the server with byte 16 set to 0x80 and the
            // number's two bytes unchanged.
            sendRecord(44, 0x80, r[17], r[18]);
            break;
        case 3:
        case 4:
        case 5:
            // Kinds 3 to 5 are queued with the number as their text, the same form pointerOver and
            // clickedOn use for a seat.
            out_.push_back(Output{int16_t(r[16]), QString::number(n), {}, {}, {}});
            break;
        default:
            break;
        }
        break;
    }
    case 45: { // a prop used at the table
        const int from = r[16], to = r[17], p = r[18];
        // Seats must be absolute indexes 0 to 3 and props 1 to 5; any other record is ignored
        // without output.
        if (from < 4 && to < 4 && p >= 1 && p <= 5) {
            const QString text = QStringLiteral("%1对%2使用了道具「%3」")
                                     .arg(seatName(from), seatName(to), PropName(p));
            line(text);
            label(text, 20);
        }
        break;
    }
    case 46: // the hand's prop scores
        for (int i = 0; i < 4; ++i) {
            // Scores arrive by absolute seat and are stored by relative seat; each chest count is
            // capped at 3.
            const auto rel = size_t(relOf(i));
            amounts_[rel] = Le32(r, 16 + 4 * size_t(i));
            chests_[rel] = std::min<int>(r[32 + size_t(i)], 3);
        }
        scoresIn_ = true;
        break;
    default:
        break;
    }
}

int32_t StandInPropPlugin::CheckSendBuff()
{
    return ready_ ? int32_t(out_.size()) : 0;
}

void StandInPropPlugin::GetSendBuff(QImage &picture, QString &text, QByteArray &record,
                                    int16_t &kind, std::vector<int32_t> &a, std::vector<int32_t> &b)
{
    if (!ready_ || out_.empty())
        return;
    Output o = std::move(out_.front());
    out_.pop_front();
    picture = QImage();
    kind = o.kind;
    text = o.text;
    record = o.record;
    a = o.a;
    b = o.b;
}

int16_t StandInPropPlugin::GetScoreInfo(QStringList &names, std::vector<double> &values,
                                        QStringList &texts)
{
    // Answers 0 until both the hand has ended and command 46 has arrived, in either order.
    if (!ready_ || !handEnded_ || !scoresIn_)
        return 0;
    names.clear();
    values.clear();
    texts.clear();
    for (size_t s = 0; s < 4; ++s) {
        // A zero amount leaves the name empty; otherwise the colour number is padded to eight
        // characters, e.g. -30 gives the text followed by "   32768".
        const int32_t v = amounts_[s];
        // A settlement line: the text, then its colour in the last eight characters.
        names << (v == 0 ? QString()
                         : QStringLiteral("本局道具得分：%1").arg(v) +
                               QString::number(v > 0 ? 255 : 32768).rightJustified(8));
        values.push_back(v);
        const QString who = names_[s].isEmpty() ? QStringLiteral("玩家%1").arg(s + 1) : names_[s];
        QStringList lines;
        // Chest c pays 100 times c gold, so a seat with two chests gets lines of +100 and +200.
        for (int c = 1; c <= chests_[s]; ++c)
            lines << QStringLiteral("%1开出宝箱%2：金币+%3").arg(who).arg(c).arg(100 * c);
        // Each seat adds exactly two texts: a header, which is empty when the seat has neither a
        // score nor chests, then its chest lines joined by '|'.
        texts << (v != 0 || !lines.isEmpty() ? who + QStringLiteral("：") : QString());
        texts << lines.join(QLatin1Char('|'));
    }
    return 1;
}

void StandInPropPlugin::InitShowEnd()
{
    handEnded_ = true;
}

void StandInPropPlugin::InitShowNext(bool)
{
    handEnded_ = false;
    scoresIn_ = false;
    amounts_ = {};
    chests_ = {};
}

void StandInPropPlugin::ShowGif(int16_t, bool on)
{
    if (ready_ && on)
        line(QStringLiteral("宝箱打开了！"));
}

void StandInPropPlugin::rec_state(int16_t, bool, int32_t) {}

bool StandInPropPlugin::SetUserinfo(QString &username, QString &name, uint8_t &seat, int16_t &rel,
                                    bool, uint8_t &sex, QString &, QString &face)
{
    if (startArg_ == kRefuseUsers)
        return false;
    // A relative seat outside 0 to 3 is accepted but changes nothing.
    if (rel < 0 || rel > 3)
        return true;
    // Notices name the players as the table shows them, not by their accounts.
    names_[size_t(rel)] = username.isEmpty() ? name : username;
    // An unrecognised seat flag leaves the absolute-to-relative map unchanged, but the name and
    // portrait are still set.
    if (const int i = SeatIndex(seat); i >= 0)
        relOfSeat_[size_t(i)] = rel;
    showSeat(rel, sex, face);
    return true;
}

void StandInPropPlugin::showSeat(int rel, uint8_t sex, const QString &face)
{
    if (!table_)
        return;
    // The client's own seat pictures' places: the own seat below, the others along the top.
    static constexpr int kLefts[4] = {8, 7, 350, 693};
    // Relative seat 0 gets the larger place at the bottom left; seats 1 to 3 sit along the top at
    // kLefts.
    const QRect at = rel == 0 ? QRect(scaled(8), scaled(664), scaled(88), scaled(90))
                              : QRect(scaled(kLefts[rel]), scaled(14), scaled(72), scaled(62));
    QPointer<SeatPortrait> &pic = seatPictures_[size_t(rel)];
    // A portrait is created once per relative seat and reused afterwards; its callbacks capture
    // this, and the destructor deletes the portraits.
    if (!pic) {
        pic = new SeatPortrait(table_);
        pic->setObjectName(QStringLiteral("PropSeat%1").arg(rel));
        pic->onMove = [this, rel] {
            pointerOver(rel);
        };
        pic->onLeave = [this, rel] {
            pointerLeft(rel);
        };
        pic->onClick = [this, rel] {
            clickedOn(rel);
        };
    }
    pic->setGeometry(at);
    // The face stretched over the seat's place, as the client shows its own.
    const QImage picture = FacePicture(face);
    pic->setScaledContents(true);
    // When the face code has no client picture, a drawn bust of the seat's size is shown instead.
    pic->setPixmap(QPixmap::fromImage(
        picture.isNull() ? SeatPicture(at.width(), at.height(), sex, face) : picture));
    pic->show();
}

void StandInPropPlugin::pointerOver(int rel)
{
    if (!ready_)
        return;
    // The client empties the queue once a tick: while this seat's request still waits,
    // further moves add nothing.
    const QString seat = QString::number(rel);
    for (const Output &o : out_)
        if (o.kind == kCardKind && o.text == seat)
            return;
    out_.push_back(Output{kCardKind, seat, {}, {}, {}});
}

void StandInPropPlugin::pointerLeft(int rel)
{
    // A card asked for but not yet fetched would come up after the pointer has gone.
    const QString seat = QString::number(rel);
    std::erase_if(out_, [&seat](const Output &o) { return o.kind == kCardKind && o.text == seat; });
}

void StandInPropPlugin::clickedOn(int rel)
{
    // The own seat takes no whisper.
    if (ready_ && rel >= 1 && rel <= 3)
        out_.push_back(Output{kWhisperKind, QString::number(rel), {}, {}, {}});
}

void StandInPropPlugin::ClearUser(int16_t rel)
{
    if (rel < 0 || rel > 3)
        return;
    names_[size_t(rel)].clear();
    if (seatPictures_[size_t(rel)])
        seatPictures_[size_t(rel)]->hide();
    // Every absolute seat mapped to this relative seat is unmapped, so relOf falls back to the
    // absolute index.
    for (int &r : relOfSeat_)
        if (r == rel)
            r = -1;
}

void StandInPropPlugin::SetKeyDown(int16_t keyCode)
{
    if (!ready_ || keyCode == kF1 || keyCode < kF2 || keyCode > kF6)
        return;
    // F2 (113) gives prop 1 and F6 (117) gives prop 5.
    const int p = keyCode - kF2 + 1;
    int own = 0;
    // The own absolute seat is the one mapped to relative 0, or seat 0 when none is mapped.
    for (int i = 0; i < 4; ++i)
        if (relOfSeat_[size_t(i)] == 0)
            own = i;
    line(QStringLiteral("您使用了道具「%1」").arg(PropName(p)));
    sendRecord(45, uint8_t(own), 255, uint8_t(p));
}

void StandInPropPlugin::setbankstate(int16_t) {}

void StandInPropPlugin::FixBuffPos() {}

bool StandInPropPlugin::ShowDwVideo(int16_t index, bool show, int16_t)
{
    if (!ready_)
        return false;
    video_ = show && index == 0;
    return show ? video_ : true;
}

void StandInPropPlugin::UpdataMyProp(bool) {}

void StandInPropPlugin::InitExit(int16_t &)
{
    ready_ = false;
    out_.clear();
    // This also resets the hand state; with ready_ false, later calls are ignored until the next
    // Initdll.
    InitShowNext(false);
}

} // namespace quorvane::propplugin
