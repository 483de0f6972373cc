#pragma once

#include "core/game_msg.h"
#include "core/state/hand_state.h"
#include "net/table_view.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace quorvane::net {

// A call into a module above the network layer. Until that module fills it in at
// start-up it does nothing and returns a value-initialised result (0, false, empty).
template <typename Signature> class Hook;

template <typename R, typename... Args> class Hook<R(Args...)>
{
public:
    Hook() = default;
    template <typename F>
    requires(!std::is_same_v<std::decay_t<F>, Hook> &&
             std::is_constructible_v<std::function<R(Args...)>, F>) Hook(F f)
        : fn_(std::move(f))
    {
    }

    R operator()(Args... args) const
    {
        if (fn_)
            return fn_(std::forward<Args>(args)...);
        if constexpr (!std::is_void_v<R>)
            return R{};
    }
    explicit operator bool() const { return bool(fn_); }

private:
    std::function<R(Args...)> fn_;
};

// A player's tournament standing at this table.
struct MatchStanding
{
    int32_t match_score = 0;
    int32_t match_sort = 0;
};

// How a step of the main tick ends: the rest of the tick runs, or the tick ends here.
enum class TickFlow { Continue, EndTick };

// Every call the network layer makes into the modules above it. Each is filled in by the
// module that owns the work; the ones nobody has filled in yet do nothing.
struct NetHooks
{
    using Handler = Hook<void(RecvHeader &info, GameMsg &msg)>;

    // Record handlers, by command. The dispatcher's routing table calls them.
    Handler HandStart;       // 1
    Handler BankerDice;      // 4
    Handler SeatPlay;        // 6
    Handler HandReveal;      // 8
    Handler HandResult;      // 9
    Handler Animation;       // 13
    Handler LeaveNotice;     // 16
    Handler LoginAnswer;     // 18
    Handler TableUsers;      // 20
    Handler QuitInCountdown; // 21
    Handler UserLeft;        // 22
    Handler PlayerReady;     // 23
    Handler ReconnectState;  // 29
    Handler MsgDecode_47;    // 47, the tournament table record
    Handler MatchCmdParse;   // 72 to 99, tournament, shop and prize records
    // The chat receive runs inside the receive decoder, before the dispatcher.
    Handler ChatReceive; // 19

    // Steps of the main tick that belong to other modules, in tick order.
    Hook<void()> refreshLeftTime; // the tournament clock, every tick
    // The reward-show steps run every tick; each acts only while its own flag is set
    // (MyPrizeRollOn, JadeShowOn, PrizeEndFlag, RewardFinishOn, PrizePoolRollOn).
    Hook<void()> RefreshMyPrizeRoll;
    Hook<void()> EndJadeShow;
    Hook<void()> EndPrizeShow;
    Hook<void()> FinishRewardShow;
    Hook<void()> RefreshPrizePoolRoll;
    // The login step: waits for the socket and writes the login record.
    Hook<void()> LoginStep;
    // The turn countdown with the time-out play, then the ready countdown. EndTick when
    // the time-out play finds the own hand empty.
    Hook<TickFlow()> Countdowns;
    // Loads the reconnection dialog hidden; it reconnects on its own timer.
    Hook<void()> LoadReconnectDialog;

    // Table window.
    Hook<void()> MinimizeMainWindow;
    Hook<void(int index, int entry)> ShowAnNiuPicture; // button AnNiu(index), picture entry
    Hook<void(int index)> HideSpeak;                   // speech image Speak(index)
    Hook<void()> ClearEmoticons;                       // the four seat emoticon players
    Hook<bool(int seat)> VipIconVisible;
    Hook<void(int seat, int pictureId)> ShowVipIcon; // load, show and bring to front
    Hook<void(int seat)> HideVipIcon;
    Hook<void(int seat)> Tou_Click;
    Hook<void(int seat)> Tou_MouseMove;
    Hook<void(int16_t keyCode, int16_t shift)> Pic1_KeyDown;
    Hook<void()> ClearTable;
    Hook<void()> ClearPlayArea;
    // The controls the record handlers change; none until the table window exists.
    TableView *tableView = nullptr;
    TableView &view() const { return tableView ? *tableView : NullTableView(); }

    // The keep-alive timer TimerKeepAlive.
    Hook<bool()> KeepAliveEnabled;
    Hook<void(bool on)> SetKeepAliveEnabled;
    Hook<void(int ms)> SetKeepAliveInterval;

    // Lobby link, reset and leave.
    Hook<void()> RestoreLobbyWindow;
    Hook<void(uint32_t msg)> PostToLobby;
    Hook<void()> ResetClient;
    Hook<void()> ResetHandData2;
    Hook<void()> MinimizeLobbyWindow;
    Hook<void()> LeaveTable;

    // Props and settlement.
    Hook<void(QString &text)> AddPropLine;
    Hook<void(const QString &text, const std::vector<int32_t> &a, const std::vector<int32_t> &b)>
        ShowPropLabel;
    Hook<void(const QString &text)> SetPropLabelText; // the prop label LbProp
    Hook<void()> PlayBaoXiang;
    Hook<void(int16_t n)> ShowPropEffect;
    Hook<void(GameMsg &record)> suanfen;
    Hook<void()> InitPropPlugin;
    Hook<void(int16_t flag)> PropExit;

    // Tournaments: the standing of the first seat of MatchSeat whose account name matches.
    Hook<std::optional<MatchStanding>(const QString &username)> FindMatchStanding;
    // The client reset: the tournament side buttons and the arrow hidden and disabled, both
    // tournament panels closed.
    Hook<void()> ResetMatchControls;

    // Chat. A quick phrase: list 1 or 2, 0-based index; empty past the list's end.
    Hook<QString(int list, int index)> QuickPhrase;
    // The seat's speech bubble (made when it has none) shows the phrase and fades; the
    // focus goes back to the chat box. The phrase is plain text.
    Hook<void(int seat, const QString &phrase)> ShowPhraseBubble;
    Hook<void(const QString &text)> AddTalkText;
    // The text without the banned words; unset, the text stays as it is.
    Hook<QString(const QString &text)> FilterChatText;
    // A received chat line into the chat log, wrapped at width 46, its end in view.
    Hook<void(const QString &text)> AddChatLogLine;

    // Sound: a voice file of the sound folder on a seat's voice channel.
    Hook<void(const QString &file, int channel)> PlayVoice;

    // The proxy handshake: bytes arrived in the proxy ring.
    Hook<void()> ProxyDataArrival;

    // The client reset's part in the windows not built yet: the record and result dialogs'
    // lists emptied and both dialogs hidden (their pictures and names go through the view),
    // the chat log emptied, the speech bubbles unloaded, the prize, chip and jade panels set
    // up again.
    Hook<void(int seat)> ClearResultDialogs;
    Hook<void()> ClearChatLog;
    Hook<void()> UnloadSpeakBoxes;
    Hook<void()> InitPrizeChipUI;
    Hook<void()> InitJadeTask;
    Hook<void()> HideJadeTask;

    // The hand flow.
    // Rules: the deal, a seat's play, every seat's tiles at the reveal.
    Hook<void(std::array<uint8_t, kDealTileBytes> &tiles, int16_t seat)> DealHands;
    Hook<void(GameMsg &record)> DaPai;
    Hook<void(GameMsg &record)> ShowAllHands;
    // Table window: its per-hand reset, its animations (which wait, pumping events), the
    // result dialog's eight lists.
    Hook<void()> ResetHandData;
    Hook<void()> DealAnimation;
    Hook<void(int seat, std::array<int16_t, 4> &values)> DiceAnimation;
    Hook<void()> ClearResultLists;
    // The reconnection dialog's attempt and countdown counters back to 0.
    Hook<void()> ResetReconnectCounters;
    // Props and shop.
    Hook<void()> ClearChests;
    Hook<void(uint8_t type, int32_t first, int32_t second)> Send93;
    Hook<void(bool force)> ApplyChipSetting;
    Hook<void()> RollRewardDigits;
    // Sound effects: a file played once (or looping) in the effect buffer, and its volume
    // on the 0 to 3000 scale. Callers test the sound switch first.
    Hook<void(const QString &file, bool looping)> PlaySoundFile;
    Hook<void(int volume)> SetSoundVolume;
};

} // namespace quorvane::net
