/*
 * Turns the player's clicks on the own hand and on the play (0), hint (1) and pass (2) buttons
 * into tile moves on the table view and into records sent to the server. A play comes from the
 * play button or a right click with tiles raised. chupaijudge collects the raised tiles and asks
 * JudgePlay for a verdict, then refuses, accepts or opens the reading chooser. The row the player
 * picks there comes back through lbSelect_Click and ends in accept. A pass comes from a right
 * click with nothing raised, the pass button or the hint's pass callback; each path stops the turn
 * countdown, clears PlayArmed and sends PassRecord. All state is read and written in the Client
 * shared through the NetContext.
 */
#include "table/hand_input.h"

#include "core/tile_display.h"
#include "net/hand_common.h"
#include "net/send_queue.h"
#include "platform/socket_control.h"
#include "platform/window_owner.h"
#include "rules/hints.h"
#include "rules/refused_notice.h"
#include "table/reading_chooser.h"

#include <QWidget>

namespace quorvane::table {

namespace {

using net::Ctl;

constexpr uint8_t kPassByte = 1;

// The play button's picture entries (OperationResId): normal, hover, pressed for play;
// hover and pressed for hint and pass.
constexpr int kPlayHover = 1, kPlayPressed = 2;
constexpr int kHintHover = 4, kHintPressed = 5;
// These entries index media.OperationResId; showOperationPicture ignores any entry outside that
// table.
constexpr int kPassHover = 8, kPassPressed = 9;

} // namespace

GameMsg PassRecord(uint8_t ownSeat)
{
    // A freshly constructed record per pass; the own seat goes at msg::kSeat and kPassByte at
    // index 15.
    GameMsg m;
    m.setCmd(7);
    m[msg::kSeat] = ownSeat;
    m[15] = kPassByte;
    return m;
}

HandInput::HandInput(net::NetContext &net, QWidget *mainWindow)
    : QObject(mainWindow), net_(net), main_(mainWindow)
{
}

HandInput::~HandInput() = default;

void HandInput::sound(const char *file)
{
    net::PlayEffect(net_, net_.client.media.PkSoundPath + QLatin1String(file));
}

ReadingChooser &HandInput::ensureChooser()
{
    // Made on first use only. The callbacks capture this, and chooser_ is owned by this object, so
    // the chooser never outlives the HandInput it calls back into.
    if (!chooser_) {
        // A window of its own, so that disabling the table window leaves it usable.
        chooser_ = std::make_unique<ReadingChooser>();
        platform::SetWindowOwner(*chooser_, main_);
        chooser_->onChoose = [this](int row) {
            lbSelect_Click(row);
        };
        chooser_->onCancel = [this] {
            lbCancel_Click();
        };
    }
    return *chooser_;
}

void HandInput::closeChooser()
{
    if (chooser_)
        chooser_->hide();
}

void HandInput::refuse(char overlay)
{
    // 'B' is the only refusal that gives the hand's pictures input again, and it plays no refusal
    // sound; 'A' and 'C' play sys110.wav. The overlay letter itself is not passed to
    // ShowRefusedPlay.
    if (overlay == 'B')
        EnableHandTiles(net_.client, view());
    rules::ShowRefusedPlay(main_);
    if (overlay != 'B')
        sound("sys110.wav");
}

void HandInput::accept(const RaisedTiles &tiles, int row)
{
    Client &c = net_.client;
    TableState &t = c.table;
    // The record is rebuilt from the tiles raised now; if they no longer make reading row,
    // BuildPlayRecord yields nothing.
    const std::optional<GameMsg> record = BuildPlayRecord(c.hand, tiles, row);
    if (!record) {
        refuse('C'); // the raised tiles no longer make this reading
        return;
    }
    t.PlayArmed = false;
    t.TurnTick = false; // the turn's countdown stops with the play
    // The countdown for the next turn starts again from NextTurnSeconds.
    c.net.CountdownSeconds = c.net.NextTurnSeconds;
    net::HideCountdown(view());
    net::HidePlayButtons(view());
    // The countdown and buttons are reset in any case, but the record is sent only while OwnTurn
    // still holds.
    if (t.OwnTurn) {
        GameMsg m = *record;
        net::SendGameMsg(c, m);
        t.AwaitingOwnPlay = false;
    }
}

void HandInput::chupaijudge()
{
    Client &c = net_.client;
    // Without a connected socket the check does nothing: no refusal and no sound.
    if (net_.Winsock1->State() != platform::sckConnected)
        return;
    const SlotMarks raised = RaisedSlots(c, view());
    const RaisedTiles tiles = CollectRaised(c.hand.custom[0], c.hand.DWP, raised);
    switch (JudgePlay(c.hand, tiles, raised)) {
    case PlayVerdict::Nothing:
        return;
    case PlayVerdict::NoCombination:
        refuse('A');
        return;
    case PlayVerdict::StrandsWild:
        refuse('B');
        return;
    case PlayVerdict::DoesNotBeat:
        refuse('C');
        return;
    case PlayVerdict::Accept:
        accept(tiles, 0);
        return;
    case PlayVerdict::Choose:
        break;
    }
    QStringList captions;
    // One caption per reading, for the first PaiReadingCount readings, and never more than
    // kReadingRows rows.
    for (int k = 0; k < c.hand.PaiReadingCount && k < kReadingRows; ++k)
        captions << ReadingCaption(c.hand, k, tiles.n);
    // The table window stays disabled while the chooser is open; lbSelect_Click or lbCancel_Click
    // enables it again.
    view().setWindowEnabled(false);
    ensureChooser().open(captions, main_);
}

void HandInput::lbSelect_Click(int row)
{
    Client &c = net_.client;
    if (!c.table.InGame) {
        // Outside a hand the chooser stays open; only the hand's pictures take input again.
        EnableHandTiles(c, view());
        return;
    }
    // A row outside the reading count is ignored, and the chooser and the disabled window stay as
    // they are.
    if (row < 0 || row >= c.hand.PaiReadingCount)
        return;
    closeChooser();
    if (hideDialog) {
        hideDialog("Score");
        hideDialog("Hero");
    }
    view().setWindowEnabled(true);
    const SlotMarks raised = RaisedSlots(c, view());
    // The raised tiles are read again at selection time, and the chosen reading must still beat
    // the table before it is accepted.
    const RaisedTiles tiles = CollectRaised(c.hand.custom[0], c.hand.DWP, raised);
    if (!ReadingBeats(c.hand, row, tiles.n)) {
        refuse('C');
    } else {
        accept(tiles, row);
    }
    // main_ is a QPointer, so this is skipped once the table window is gone.
    if (main_) {
        main_->show();
        main_->raise();
    }
}

void HandInput::lbCancel_Click()
{
    if (!view().windowEnabled())
        view().setWindowEnabled(true);
    // Cancelling leaves the raised tiles raised.
    closeChooser();
}

void HandInput::UnloadChooser()
{
    if (!chooser_)
        return;
    // Closing through cancel first gives the table window back its input before the chooser is
    // destroyed.
    if (chooser_->isVisible())
        lbCancel_Click();
    chooser_.reset();
}

void HandInput::LowerSelection()
{
    const Client &c = net_.client;
    const SeatHand &own = c.hand.custom[0];
    const OwnTileHeights h = TileHeights(own.HandTop, c.table.ScaleY);
    // own.sum is clamped to 0..kHandSlots, so a negative or oversized count reads no slot outside
    // the array.
    for (int i = 0; i < std::clamp<int>(own.sum, 0, kHandSlots); ++i) {
        const int img = own.slots[size_t(i)].ind;
        if (!IsTileImage(img))
            continue;
        shiftTile(img, h, false);
    }
}

void HandInput::shiftTile(int img, const OwnTileHeights &h, bool raise)
{
    QRectF r = view().tileGeometry(img);
    const int lowFrom = raise ? h.lowRest : h.lowRaised;
    const int highFrom = raise ? h.highRest : h.highRaised;
    // Heights are compared exactly. A tile whose top equals neither source height is left alone
    // with no geometry write, so lowering a tile at rest, or raising one already raised, changes
    // nothing.
    if (r.top() == lowFrom)
        r.moveTop(raise ? h.lowRaised : h.lowRest);
    else if (r.top() == highFrom)
        r.moveTop(raise ? h.highRaised : h.highRest);
    else
        return;
    view().setTileGeometry(img, r);
}

void HandInput::MJ_Image_MouseDown(int index, int button)
{
    Client &c = net_.client;
    if (hideDialog)
        hideDialog("Score");
    // The Score dialog is hidden on any click, even before the game has started.
    if (!c.table.Start_Game)
        return;
    if (button == kLeftButton) {
        if (!IsTileImage(index) || !IsTileInHand(c, index))
            return;
        const OwnTileHeights h = TileHeights(c.hand.custom[0].HandTop, c.table.ScaleY);
        QRectF r = view().tileGeometry(index);
        const double top = r.top();
        bool front = true;
        const char *file = "sys031.wav";
        // Raising plays sys031.wav and lowering plays sys030.wav. Only a tile in the low row is
        // brought to the front; a high-row tile keeps its stacking.
        if (top == h.lowRaised) {
            r.moveTop(h.lowRest);
            file = "sys030.wav";
        } else if (top == h.lowRest) {
            r.moveTop(h.lowRaised);
        } else if (top == h.highRaised) {
            r.moveTop(h.highRest);
            front = false;
            file = "sys030.wav";
        } else if (top == h.highRest) {
            r.moveTop(h.highRaised);
            front = false;
        } else {
            return;
        }
        view().setTileGeometry(index, r);
        if (front)
            view().tileToFront(index);
        sound(file);
    } else if (button == kRightButton) {
        if (!c.table.InGame)
            return;
        // Any right click during a hand resets TimeoutCount, even when it is not the own turn.
        c.table.TimeoutCount = 0;
        if (!c.table.OwnTurn || !c.table.PlayArmed)
            return;
        rightClick();
    }
}

void HandInput::Pic1_MouseDown(int button)
{
    const TableState &t = net_.client.table;
    if (hideDialog)
        hideDialog("Score");
    // This works like the tile right click, except that TimeoutCount is not reset.
    if (button != kRightButton || !t.PlayArmed || !t.OwnTurn || !t.InGame)
        return;
    rightClick();
}

void HandInput::rightClick()
{
    // When nothing is raised and formerType is 0 (the case the button handlers call leading), a
    // right click does nothing.
    if (CountRaised(RaisedSlots(net_.client, view())) > 0)
        chupaijudge();
    else if (net_.client.hand.formerType != 0)
        rightClickPass();
}

void HandInput::rightClickPass()
{
    // This path is reached only with nothing raised, so it does not lower tiles. Unlike
    // passButton, it clears OwnTurn before sending.
    Client &c = net_.client;
    TableState &t = c.table;
    sound("sys080.wav");
    t.TurnTick = false;
    net::HideCountdown(view());
    t.PlayArmed = false;
    for (int k = 0; k < 3; ++k)
        view().setVisible(Ctl::Operation, k, false);
    GameMsg m = PassRecord(c.hand.custom[0].seat);
    if (t.OwnTurn) {
        t.OwnTurn = false;
        net::SendGameMsg(c, m);
        t.AwaitingOwnPlay = false;
    }
    // The buttons are hidden first and then disabled, so a click already under way cannot reach
    // them.
    for (int k = 0; k < 3; ++k)
        view().setEnabled(Ctl::Operation, k, false);
}

void HandInput::Pic1_Click()
{
    if (!hideDialog)
        return;
    // Nothing is hidden when no hideDialog callback has been set.
    for (const char *name : {"Talk", "huifu", "Score", "Hero", "VosSet", "frmExit", "rule",
                             "FrmVip", "frmBiaoqing", "Pic_prizesort", "Pic_chipinfo"})
        hideDialog(name);
}

void HandInput::Operation_Click(int index)
{
    Client &c = net_.client;
    // Every button is ignored outside a hand or off the own turn; a click that passes this check
    // resets TimeoutCount.
    if (!c.table.InGame || !c.table.OwnTurn)
        return;
    c.table.TimeoutCount = 0;
    switch (index) {
    case 0:
        chupaijudge();
        break;
    case 1:
        // The hint either raises a candidate through showCandidate or, with its second callback,
        // passes through hintPass.
        HintPress(c, HintHooks{[this](const int8_t *slots, int n) { showCandidate(slots, n); },
                               [this] {
                                   hintPass();
                               }});
        break;
    case 2:
        passButton();
        break;
    default:
        break;
    }
}

void HandInput::passButton()
{
    Client &c = net_.client;
    TableState &t = c.table;
    // Passing is not offered when formerType is 0.
    if (c.hand.formerType == 0)
        return;
    sound("sys080.wav");
    t.TurnTick = false;
    net::HideCountdown(view());
    t.PlayArmed = false;
    for (int k = 0; k < 3; ++k)
        view().setVisible(Ctl::Operation, k, false);
    LowerSelection();
    GameMsg m = PassRecord(c.hand.custom[0].seat);
    if (t.OwnTurn) {
        net::SendGameMsg(c, m);
        t.AwaitingOwnPlay = false;
    }
    for (int k = 0; k < 3; ++k)
        view().setEnabled(Ctl::Operation, k, false);
}

void HandInput::hintPass()
{
    Client &c = net_.client;
    TableState &t = c.table;
    sound("sys080.wav");
    t.TurnTick = false;
    net::HideCountdown(view());
    t.PlayArmed = false;
    net::HidePlayButtons(view());
    LowerSelection();
    GameMsg m = PassRecord(c.hand.custom[0].seat);
    // This sends without checking OwnTurn, because Operation_Click already required OwnTurn before
    // HintPress ran.
    net::SendGameMsg(c, m);
    t.AwaitingOwnPlay = false;
}

void HandInput::showCandidate(const int8_t *slots, int count)
{
    const Client &c = net_.client;
    const SeatHand &own = c.hand.custom[0];
    const OwnTileHeights h = TileHeights(own.HandTop, c.table.ScaleY);
    sound("sys080.wav");
    // Everything is lowered first, so after a hint only the candidate's tiles stand raised.
    LowerSelection();
    for (int i = 0; i < count; ++i) {
        const int slot = slots[i];
        // A slot outside 0 to min(sum, kHandSlots) - 1 is skipped rather than read.
        if (slot < 0 || slot >= std::min<int>(own.sum, kHandSlots))
            continue;
        const int img = own.slots[size_t(slot)].ind;
        if (!IsTileImage(img))
            continue;
        shiftTile(img, h, true);
    }
}

void HandInput::showOperationPicture(int index, int entry)
{
    const auto &ids = net_.client.media.OperationResId;
    if (entry >= 0 && entry < int(ids.size()))
        net::ShowResource(view(), Ctl::Operation, index, PictureResourceId(ids[size_t(entry)]));
}

void HandInput::Operation_MouseDown(int index)
{
    const bool leading = net_.client.hand.formerType == 0;
    // The play button always shows its pressed picture; hint and pass change only when formerType
    // is not 0.
    if (index == 0)
        showOperationPicture(0, kPlayPressed);
    else if (index == 1 && !leading)
        showOperationPicture(1, kHintPressed);
    else if (index == 2 && !leading)
        showOperationPicture(2, kPassPressed);
}

void HandInput::Operation_MouseMove(int index)
{
    if (index < 0 || index > 2)
        return;
    auto &hover = net_.client.table.OperationHover;
    // Once the hover flag is set, later moves over the same button return at once. When formerType
    // is 0 the flag is still set for hint and pass, even though their picture is not changed.
    if (hover[size_t(index)])
        return;
    hover[size_t(index)] = true;
    const bool leading = net_.client.hand.formerType == 0;
    if (index == 0)
        showOperationPicture(0, kPlayHover);
    else if (!leading)
        showOperationPicture(index, index == 1 ? kHintHover : kPassHover);
}

} // namespace quorvane::table
