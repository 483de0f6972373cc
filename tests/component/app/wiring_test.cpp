// Every call across modules reaches something: the program's real set-up (the function main
// calls) leaves no hook empty and no control name of the table view without its control,
// except the ones listed in kUnfilled below, each with the reason.
#include "app/program.h"
#include "core/client.h"
#include "match/match_context.h"
#include "net/hooks.h"
#include "net/net_context.h"
#include "table/main_form.h"
#include "table/table_dialogs.h"
#include "table/table_window_view.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <map>

namespace quorvane {
namespace {

// THE ONE PLACE for hooks and control names that the set-up may leave empty. Each entry
// names the table, the hook and why. Whoever fills a hook removes its entry here.
const std::map<QString, const char *> kUnfilled = {};

// One row of the check: the hook or control's name as "Table.member" and whether the set-up left
// it set.
struct Entry
{
    QString name;
    bool filled;
};

// Builds an Entry from a hook table: the table argument only goes into the name by stringizing,
// and the hook's own bool conversion gives filled. For example, HOOK(NetHooks, h, HandStart)
// yields {"NetHooks.HandStart", bool(h.HandStart)}, which is also the exact key form kUnfilled
// expects.
#define HOOK(table, h, name)                                                                       \
    Entry                                                                                          \
    {                                                                                              \
        QStringLiteral(#table "." #name), bool(h.name)                                             \
    }

// Every hook of a table has the size of one std::function, so a table whose size differs
// from its listed hooks has a hook the list below does not know.
template <typename Table> size_t HookCount(size_t extraBytes = 0)
{
    // The count is the table's bytes, less any non-hook members passed as extraBytes, divided by
    // one hook's size. If a hook took N bytes, a table of nine hooks would be 9N bytes and give 9.
    // The division truncates, so the count is exact only when every non-hook byte is given in
    // extraBytes.
    return (sizeof(Table) - extraBytes) / sizeof(net::Hook<void()>);
}

// The NetHooks list in one fixed order; its length is compared with HookCount, so a hook added to
// NetHooks but not here fails that comparison rather than going unchecked.
std::vector<Entry> NetHookEntries(const net::NetHooks &h)
{
    return {
        HOOK(NetHooks, h, HandStart),
        HOOK(NetHooks, h, BankerDice),
        HOOK(NetHooks, h, SeatPlay),
        HOOK(NetHooks, h, HandReveal),
        HOOK(NetHooks, h, HandResult),
        HOOK(NetHooks, h, Animation),
        HOOK(NetHooks, h, LeaveNotice),
        HOOK(NetHooks, h, LoginAnswer),
        HOOK(NetHooks, h, TableUsers),
        HOOK(NetHooks, h, QuitInCountdown),
        HOOK(NetHooks, h, UserLeft),
        HOOK(NetHooks, h, PlayerReady),
        HOOK(NetHooks, h, ReconnectState),
        HOOK(NetHooks, h, MsgDecode_47),
        HOOK(NetHooks, h, MatchCmdParse),
        HOOK(NetHooks, h, ChatReceive),
        HOOK(NetHooks, h, refreshLeftTime),
        HOOK(NetHooks, h, RefreshMyPrizeRoll),
        HOOK(NetHooks, h, EndJadeShow),
        HOOK(NetHooks, h, EndPrizeShow),
        HOOK(NetHooks, h, FinishRewardShow),
        HOOK(NetHooks, h, RefreshPrizePoolRoll),
        HOOK(NetHooks, h, LoginStep),
        HOOK(NetHooks, h, Countdowns),
        HOOK(NetHooks, h, LoadReconnectDialog),
        HOOK(NetHooks, h, MinimizeMainWindow),
        HOOK(NetHooks, h, ShowAnNiuPicture),
        HOOK(NetHooks, h, HideSpeak),
        HOOK(NetHooks, h, ClearEmoticons),
        HOOK(NetHooks, h, VipIconVisible),
        HOOK(NetHooks, h, ShowVipIcon),
        HOOK(NetHooks, h, HideVipIcon),
        HOOK(NetHooks, h, Tou_Click),
        HOOK(NetHooks, h, Tou_MouseMove),
        HOOK(NetHooks, h, Pic1_KeyDown),
        HOOK(NetHooks, h, ClearTable),
        HOOK(NetHooks, h, ClearPlayArea),
        HOOK(NetHooks, h, KeepAliveEnabled),
        HOOK(NetHooks, h, SetKeepAliveEnabled),
        HOOK(NetHooks, h, SetKeepAliveInterval),
        HOOK(NetHooks, h, RestoreLobbyWindow),
        HOOK(NetHooks, h, PostToLobby),
        HOOK(NetHooks, h, ResetClient),
        HOOK(NetHooks, h, ResetHandData2),
        HOOK(NetHooks, h, MinimizeLobbyWindow),
        HOOK(NetHooks, h, LeaveTable),
        HOOK(NetHooks, h, AddPropLine),
        HOOK(NetHooks, h, ShowPropLabel),
        HOOK(NetHooks, h, SetPropLabelText),
        HOOK(NetHooks, h, PlayBaoXiang),
        HOOK(NetHooks, h, ShowPropEffect),
        HOOK(NetHooks, h, suanfen),
        HOOK(NetHooks, h, InitPropPlugin),
        HOOK(NetHooks, h, PropExit),
        HOOK(NetHooks, h, FindMatchStanding),
        HOOK(NetHooks, h, ResetMatchControls),
        HOOK(NetHooks, h, QuickPhrase),
        HOOK(NetHooks, h, ShowPhraseBubble),
        HOOK(NetHooks, h, AddTalkText),
        HOOK(NetHooks, h, FilterChatText),
        HOOK(NetHooks, h, AddChatLogLine),
        HOOK(NetHooks, h, PlayVoice),
        HOOK(NetHooks, h, ProxyDataArrival),
        HOOK(NetHooks, h, ClearResultDialogs),
        HOOK(NetHooks, h, ClearChatLog),
        HOOK(NetHooks, h, UnloadSpeakBoxes),
        HOOK(NetHooks, h, InitPrizeChipUI),
        HOOK(NetHooks, h, InitJadeTask),
        HOOK(NetHooks, h, HideJadeTask),
        HOOK(NetHooks, h, DealHands),
        HOOK(NetHooks, h, DaPai),
        HOOK(NetHooks, h, ShowAllHands),
        HOOK(NetHooks, h, ResetHandData),
        HOOK(NetHooks, h, DealAnimation),
        HOOK(NetHooks, h, DiceAnimation),
        HOOK(NetHooks, h, ClearResultLists),
        HOOK(NetHooks, h, ResetReconnectCounters),
        HOOK(NetHooks, h, ClearChests),
        HOOK(NetHooks, h, Send93),
        HOOK(NetHooks, h, ApplyChipSetting),
        HOOK(NetHooks, h, RollRewardDigits),
        HOOK(NetHooks, h, PlaySoundFile),
        HOOK(NetHooks, h, SetSoundVolume),
    };
}

// Nine MainFormHooks entries; this table has no non-hook members, so its count takes no extra
// bytes.
std::vector<Entry> MainFormHookEntries(const table::MainFormHooks &h)
{
    return {
        HOOK(MainFormHooks, h, PaintSkin),          HOOK(MainFormHooks, h, InitTableUI),
        HOOK(MainFormHooks, h, InitTableLayout),    HOOK(MainFormHooks, h, initMatchData),
        HOOK(MainFormHooks, h, InitGoodsPicPaths),  HOOK(MainFormHooks, h, GetAllGoods),
        HOOK(MainFormHooks, h, HideExchangeWindow), HOOK(MainFormHooks, h, UnloadDialog),
        HOOK(MainFormHooks, h, HideTablePanel),
    };
}

// Eight MatchHooks entries, counted the same way against the size of match::MatchHooks.
std::vector<Entry> MatchHookEntries(const match::MatchHooks &h)
{
    return {
        HOOK(MatchHooks, h, AddTalkText),     HOOK(MatchHooks, h, TickerAdd),
        HOOK(MatchHooks, h, SetCashCaption),  HOOK(MatchHooks, h, ResetIdNum),
        HOOK(MatchHooks, h, ShopCommand),     HOOK(MatchHooks, h, FindGoods),
        HOOK(MatchHooks, h, ControlsChanged), HOOK(MatchHooks, h, AnimatePanel),
    };
}

// Nine TableChatHooks entries, read from the dialogs' chat table rather than the net context.
std::vector<Entry> ChatHookEntries(const table::TableChatHooks &h)
{
    return {
        HOOK(TableChatHooks, h, AnNiu1_Click),      HOOK(TableChatHooks, h, OpenTalk),
        HOOK(TableChatHooks, h, Lbchat_Click),      HOOK(TableChatHooks, h, imgword1_Click),
        HOOK(TableChatHooks, h, imgword2_Click),    HOOK(TableChatHooks, h, SendChatLine),
        HOOK(TableChatHooks, h, HideChatWindow),    HOOK(TableChatHooks, h, UnloadChatWindow),
        HOOK(TableChatHooks, h, ChatWindowVisible),
    };
}

// Every control name of the view, with an index that exists for it.
std::vector<Entry> ViewEntries(const table::TableWindowView &view)
{
    using net::Ctl;
    // Each text name is paired with its Ctl value, and only index 0 is asked for below, the index
    // every control name has.
    const std::pair<const char *, Ctl> names[] = {
        {"Tou", Ctl::Tou},
        {"OK", Ctl::OK},
        {"Nid", Ctl::Nid},
        {"Cash", Ctl::Cash},
        {"Level", Ctl::Level},
        {"lbl_score", Ctl::lbl_score},
        {"lbl_sort", Ctl::lbl_sort},
        {"ucAni_BBQS", Ctl::ucAni_BBQS},
        {"ScoreTou", Ctl::ScoreTou},
        {"ScoreID", Ctl::ScoreID},
        {"HeroTou", Ctl::HeroTou},
        {"HeroID", Ctl::HeroID},
        {"lbfont", Ctl::lbfont},
        {"Time_Img", Ctl::Time_Img},
        {"Number", Ctl::Number},
        {"lblBeishu", Ctl::lblBeishu},
        {"Imgwealth", Ctl::Imgwealth},
        {"lbwealth", Ctl::lbwealth},
        {"ImgShuffle", Ctl::ImgShuffle},
        {"LblShuffle", Ctl::LblShuffle},
        {"WebBrowser1", Ctl::WebBrowser1},
        {"WebBrowser2", Ctl::WebBrowser2},
        {"OtherExitLabel", Ctl::OtherExitLabel},
        {"Words", Ctl::Words},
        {"DW_Image", Ctl::DW_Image},
        {"Operation", Ctl::Operation},
        {"Speak", Ctl::Speak},
        {"Zhuang", Ctl::Zhuang},
        {"lblDifen1", Ctl::lblDifen1},
        {"imgBeishu1", Ctl::imgBeishu1},
        {"imgsezi", Ctl::imgsezi},
        {"Picture_ani1", Ctl::Picture_ani1},
        {"Picture_ani2", Ctl::Picture_ani2},
        {"Picture_ani3", Ctl::Picture_ani3},
        {"Img_chip_bt", Ctl::Img_chip_bt},
        {"APNG_Jadefinish", Ctl::APNG_Jadefinish},
        {"APNG_JadeKuang", Ctl::APNG_JadeKuang},
        {"APNG_JadeNum", Ctl::APNG_JadeNum},
        {"APNG_prize", Ctl::APNG_prize},
        {"APNG_prizenum", Ctl::APNG_prizenum},
    };
    // A new control name must be added above: the list ends with the enum's last value.
    EXPECT_EQ(int(std::size(names)), int(Ctl::APNG_prizenum) + 1);
    // Each name becomes "View.<name>" so it can be looked up in kUnfilled like the hook names;
    // filled means the view returned a control for index 0.
    std::vector<Entry> out;
    for (const auto &[name, c] : names)
        out.push_back(
            {QStringLiteral("View.") + QLatin1String(name), view.control(c, 0) != nullptr});
    return out;
}

// Checks the program as main builds it: the entry lists cover every hook, the net table draws on
// the window's own view, and every empty hook or missing control is accounted for in kUnfilled.
TEST(Wiring, TheProgramsSetUpFillsEveryHook)
{
    // The program owns the window and the contexts; it stays alive to the end of the test because
    // every reference below points into it.
    const std::unique_ptr<Program> program = BuildProgram();
    table::MainForm &window = *program->window;
    net::NetHooks &net = window.net().hooks;
    // The tournament context is found as a child object of the net context; without it the match
    // hooks cannot be reached, so the test stops here.
    auto *match = window.net().findChild<match::MatchContext *>();
    ASSERT_NE(match, nullptr) << "the tournament module is not installed";

    // The lists below know every hook of each table.
    const auto netEntries = NetHookEntries(net);
    // NetHooks also holds the tableView pointer checked below, so that pointer's bytes are taken
    // off before dividing by the hook size.
    EXPECT_EQ(netEntries.size(), HookCount<net::NetHooks>(sizeof(net::TableView *)));
    const auto formEntries = MainFormHookEntries(window.hooks);
    EXPECT_EQ(formEntries.size(), HookCount<table::MainFormHooks>());
    const auto matchEntries = MatchHookEntries(match->hooks);
    EXPECT_EQ(matchEntries.size(), HookCount<match::MatchHooks>());
    const auto chatEntries = ChatHookEntries(window.dialogs().chat);
    EXPECT_EQ(chatEntries.size(), HookCount<table::TableChatHooks>());

    // The view the record handlers draw on is the window's.
    ASSERT_EQ(net.tableView, &window.view());

    // Two failure lists: hooks left empty without an entry in kUnfilled, and entries in kUnfilled
    // whose hook is now filled, so the list cannot keep stale names.
    QStringList empty, listedButFilled;
    for (const auto *entries : {&netEntries, &formEntries, &matchEntries, &chatEntries}) {
        for (const Entry &e : *entries) {
            // With kUnfilled empty, listed is false for every entry, so any empty hook or missing
            // control fails the test.
            const bool listed = kUnfilled.count(e.name) > 0;
            if (!e.filled && !listed)
                empty << e.name;
            if (e.filled && listed)
                listedButFilled << e.name;
        }
    }
    // The view's entries come from a temporary vector, kept alive for the loop by the range-for,
    // and ViewEntries also checks its name list against the last Ctl value.
    for (const Entry &e : ViewEntries(window.view())) {
        const bool listed = kUnfilled.count(e.name) > 0;
        if (!e.filled && !listed)
            empty << e.name;
        if (e.filled && listed)
            listedButFilled << e.name;
    }
    // The names are joined with spaces so one failure message lists every offender.
    EXPECT_TRUE(empty.isEmpty()) << "empty and not listed: " << empty.join(' ').toStdString();
    EXPECT_TRUE(listedButFilled.isEmpty())
        << "filled now, remove from kUnfilled: " << listedButFilled.join(' ').toStdString();
}

} // namespace
} // namespace quorvane
