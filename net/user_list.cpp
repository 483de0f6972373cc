/*
 * Handles a table user record (command 20). TableUsers takes the user's seat flag, works out the
 * relative seat and then updates the shared client state: the seat hand, Detail, JuPlayer and the
 * table flags. It drives the table view in a fixed order. First it stops the seat-change show,
 * then decodes the record, hands the user to the prop plug-in, draws the seat, may return the
 * table to idle, and last applies the table rules. The order matters because Props and ShowSeat
 * read the Detail entry and seat hand that earlier steps fill.
 */
#include "net/user_list.h"

#include "core/codes.h"
#include "net/record_text.h"
#include "net/user_detail.h"

namespace quorvane::net {

namespace {

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The seat-change show stops whenever a user record comes in.
void StopSeatChangeShow(NetContext &ctx)
{
    NetState &net = ctx.client.net;
    TableView &view = ctx.hooks.view();
    // Any one of the running timer, the visible label or the placed flag is enough to stop the
    // show. Stopping also clears both show flags.
    if (view.shuffleTimerEnabled() || view.isVisible(Ctl::LblShuffle, 0) || net.ShufflePlaced) {
        view.stopShuffleTimer();
        view.setVisible(Ctl::LblShuffle, 0, false);
        view.setVisible(Ctl::ImgShuffle, 0, false);
        net.ShufflePlaced = false;
        net.ShuffleRunning = false;
    }
}

// Clears the play area and the hand for the next hand; the table is idle.
void BackToIdleTable(NetContext &ctx)
{
    ctx.hooks.ClearPlayArea();
    ctx.hooks.ClearTable();
    ctx.hooks.ResetHandData2();
    // After this the check at the end of TableUsers skips a second return to idle for the same
    // record.
    ctx.client.table.BackToIdle = true;
}

void ShowSeat(NetContext &ctx, int rel, int face)
{
    TableView &view = ctx.hooks.view();
    const UserDetail &d = ctx.client.net.Detail[size_t(rel)];
    view.setPicture(Ctl::Tou, rel, Picture::none());
    view.setPicture(Ctl::Tou, rel, Picture::face(face));
    // The name label reads "[bracketTitle] username".
    view.setCaption(Ctl::Nid, rel,
                    QLatin1Char('[') + d.bracketTitle + QStringLiteral("] ") + d.username);
    view.setCaption(Ctl::Cash, rel, NumberText(d.gold) + QStringLiteral("金币"));
    view.setCaption(Ctl::Level, rel, d.levelName);
    if (const auto colour = VipNameColour(d.vip))
        view.setTextColour(Ctl::Nid, rel, *colour);

    TableState &table = ctx.client.table;
    // Levels 1 to 6 get an animated icon at kVipIconBase + 4 × level, so level 3 shows picture
    // 908. The animation restarts at tick 0, frame 1. Other levels hide the icon.
    if (d.vip >= 1 && d.vip <= 6) {
        ctx.hooks.ShowVipIcon(rel, kVipIconBase + 4 * d.vip);
        table.VipAniTick[size_t(rel)] = 0;
        table.VipAniFrame[size_t(rel)] = 1;
        table.VipAniFlag = true;
    } else {
        ctx.hooks.HideVipIcon(rel);
        table.VipAniTick[size_t(rel)] = 0;
    }

    view.setCaption(Ctl::ScoreID, rel, d.username);
    view.setPicture(Ctl::ScoreTou, rel, Picture::face(face));
    view.setCaption(Ctl::HeroID, rel, d.username);
    view.setPicture(Ctl::HeroTou, rel, Picture::face(face));
    JuPlayerRec &ju = ctx.client.net.JuPlayer[size_t(rel)];
    ju.PicIndex = QString::number(face);
    ju.name = d.username;
}

void Props(NetContext &ctx, const GameMsg &msg, int rel)
{
    NetState &net = ctx.client.net;
    TableState &table = ctx.client.table;
    // The plug-in is started only when the record allows props, the prop switch is 1 and the
    // plug-in is still in state 0. In every other case the state becomes -1.
    if (msg.b[users::kNoProps] == 0 && net.Prop_swicth == 1) {
        if (table.Prop_GameDllState == 0)
            ctx.hooks.InitPropPlugin();
    } else {
        table.Prop_GameDllState = -1;
    }

    UserDetail &d = net.Detail[size_t(rel)];
    // Only a user with gold is handed over. The call uses the seat name and seat flag that
    // TableUsers stored before calling here. If SetUserinfo fails, the plug-in is exited, but the
    // picture is still hidden.
    if (d.gold > 0 && ctx.PropObj) {
        SeatHand &seat = ctx.client.hand.custom[size_t(rel)];
        int16_t relSeat = int16_t(rel);
        if (!ctx.PropObj->SetUserinfo(d.username, seat.name, seat.seat, relSeat, d.member != 0,
                                      d.sex, d.bracketTitle, d.face)) {
            ctx.hooks.PropExit(0);
            table.Prop_GameDllState = -1;
        }
        // The plug-in draws this player's picture itself.
        ctx.hooks.view().setVisible(Ctl::Tou, rel, false);
        ctx.hooks.view().setEnabled(Ctl::Tou, rel, false);
    }
}

void TableRules(NetContext &ctx, const GameMsg &msg, int rel)
{
    NetState &net = ctx.client.net;
    TableView &view = ctx.hooks.view();
    // lbfont index 0 marks the dice-points doubling rule, index 2 the gold cap rule and index 1
    // the wealth multiple. A rule byte other than 1 leaves its mark as it was.
    if (msg.b[users::kDiceDoubling] == 1)
        view.setVisible(Ctl::lbfont, 0, true);
    if (msg.b[users::kGoldCap] == 1)
        view.setVisible(Ctl::lbfont, 2, true);

    // The multiple is signed; one with the top bit set is out of range and ignored.
    const uint32_t wealth = msg.le32(users::kWealth);
    // Returning here also skips the wealth labels, so isWealthMutiple keeps its earlier value.
    if (wealth > uint32_t(INT32_MAX))
        return;
    net.isWealthMutiple = int32_t(wealth);
    if (net.isWealthMutiple != 0) {
        view.setVisible(Ctl::lbfont, 1, true);
        net.SeatWealthMutiple[size_t(rel)] = net.isWealthMutiple;
        ShowWealth(ctx);
    } else {
        // With a zero multiple, this seat's entry in SeatWealthMutiple is left unchanged.
        view.setVisible(Ctl::Imgwealth, 0, false);
        view.setVisible(Ctl::lbwealth, 0, false);
    }
}

} // namespace

int FacePictureNumber(const QString &face)
{
    const qsizetype n = face.size();
    // Only codes of two or three characters starting with 'm' or 'w' pass. Examples: "m05" gives
    // 4. "w12" gives 11, which is reset to 0 and then shifted to 10. "m0" gives 0.
    if ((n != 2 && n != 3) || (face[0] != QLatin1Char('m') && face[0] != QLatin1Char('w')))
        return 0;
    int number = 0;
    for (qsizetype i = 1; i < n; ++i) {
        if (!IsDigit(face[i]))
            return 0;
        number = number * 10 + (face[i].unicode() - '0');
    }
    if (number < 1)
        return 0;
    int picture = number - 1;
    if (picture >= 10)
        picture = 0;
    if (face[0] == QLatin1Char('w'))
        picture += 10;
    return picture;
}

std::optional<QColor> VipNameColour(int vip)
{
    switch (vip) {
    case 0:
        return QColor(128, 255, 255);
    case 1:
        return QColor(112, 245, 137);
    case 2:
        return QColor(2, 101, 237);
    case 3:
        return QColor(255, 255, 0);
    case 4:
        return QColor(235, 36, 36);
    case 5:
        return QColor(181, 46, 238);
    case 6:
        return QColor(255, 132, 0);
    default:
        return std::nullopt;
    }
}

bool IsSeatFlag(uint8_t flag)
{
    // Accepts exactly one set bit among the low four.
    return flag == 1 || flag == 2 || flag == 4 || flag == 8;
}

int WealthFontSize(int32_t value)
{
    return value >= 100 ? 13 : 18;
}

void ShowWealth(NetContext &ctx)
{
    TableView &view = ctx.hooks.view();
    // The font size follows the shown value: 150 gets 13 and 99 gets 18.
    const int32_t shown = MinPositive(ctx.client.net.SeatWealthMutiple);
    view.setCaption(Ctl::lbwealth, 0, QString::number(shown));
    view.setFontSize(Ctl::lbwealth, 0, WealthFontSize(shown));
    view.setVisible(Ctl::Imgwealth, 0, true);
    view.setVisible(Ctl::lbwealth, 0, true);
}

void TableUsers(NetContext &ctx, RecvHeader &, GameMsg &msg)
{
    NetState &net = ctx.client.net;
    TableState &table = ctx.client.table;
    TableView &view = ctx.hooks.view();
    auto &custom = ctx.client.hand.custom;

    // Only the low four bits carry the seat flag, so 0x12 reads as 2.
    const uint8_t userFlag = msg.b[users::kUserSeat] & 0x0F;
    if (!IsSeatFlag(userFlag))
        return;

    StopSeatChangeShow(ctx);
    view.setVisible(Ctl::WebBrowser2, 0, false);
    net.OtherExitCancel = false;
    // The own seat is learned from the message's seat byte the first time it holds a valid flag.
    if (custom[0].seat == 0 && IsSeatFlag(msg.b[msg::kSeat] & 0x0F))
        custom[0].seat = msg.b[msg::kSeat] & 0x0F;

    const QString account = SingleByteText(msg, users::kUid, users::kUidLast);
    const int rel = RelativeSeat(userFlag, custom[0].seat);
    // A record about the own seat clears TableFlags[2]. The ready check further down can set it
    // again.
    if (rel == 0)
        table.TableFlags[2] = false;

    // Each accepted record counts, so the fourth one restores the window if no hand has begun.
    ++net.TableUserCount;
    if (net.TableUserCount == 4 && !table.HandBegun) {
        view.restoreWindow();
        ctx.hooks.MinimizeLobbyWindow();
    }
    custom[size_t(rel)].name = account;
    // Seat 0 is the own seat. Only the other seats are cleared in the plug-in and have their
    // picture shown again.
    if (rel > 0 && PropLoaded(ctx))
        ctx.PropObj->ClearUser(int16_t(rel));
    if (rel > 0)
        view.setVisible(Ctl::Tou, rel, true);
    if (msg.b[users::kReady] == 1) {
        view.setVisible(Ctl::OK, rel, true);
        view.bringToFront(Ctl::OK, rel);
    }
    if (const auto standing = ctx.hooks.FindMatchStanding(account)) {
        view.setCaption(Ctl::lbl_score, rel, QString::number(standing->match_score));
        view.setCaption(Ctl::lbl_sort, rel, QString::number(standing->match_sort));
    }
    // The own seat keeps the flag set earlier, so it stays the base of RelativeSeat.
    if (rel != 0)
        custom[size_t(rel)].seat = userFlag;
    // Decoded before Props and ShowSeat, which read this entry.
    DecodeUserInfo(net.Detail[size_t(rel)], msg);
    Props(ctx, msg, rel);

    // The own OK mark is not checked; only the three other seats must show ready.
    if (view.isVisible(Ctl::OK, 1) && view.isVisible(Ctl::OK, 2) && view.isVisible(Ctl::OK, 3) &&
        table.HandBegun) {
        ctx.hooks.ShowAnNiuPicture(kStartButton, kStartButtonReadyPicture);
        table.TableFlags[2] = true;
        BackToIdleTable(ctx);
    }

    ShowSeat(ctx, rel, FacePictureNumber(net.Detail[size_t(rel)].face));

    // A full table returns to idle and announces the start, unless the ready branch above already
    // did.
    if (net.TableUserCount == 4 && !table.BackToIdle) {
        BackToIdleTable(ctx);
        view.sysmsgClear(0);
        view.sysmsgAdd(0, QStringLiteral("游戏将在15秒内开始"));
    }
    TableRules(ctx, msg, rel);
}

} // namespace quorvane::net
