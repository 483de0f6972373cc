#pragma once

#include "core/game_msg.h"
#include "core/user_detail.h"
#include "rules/hand_record.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

// The settlement of a hand (suanfen): the result record (command 9) turned into every seat's
// score and gold change, the seats' user records, the running totals, the result dialog's
// lists, the hand list's row and the hand record.
namespace quorvane {

struct Client;
struct HandState;

inline constexpr int kResultEntries = 4;
inline constexpr int kResultLists = 8; // State(0..3) the seats' lines, State(4..7) their final line

// Colours as the table's controls take them: red + 256 x green + 65536 x blue.
inline constexpr uint32_t kColourBlack = 0;
inline constexpr uint32_t kColourWinnerName = 255;    // red
inline constexpr uint32_t kColourOtherName = 8454143; // light yellow
inline constexpr uint32_t kColourMax = 16777215;

// One of the four result entries; entries are independent of seat order.
struct ResultEntry
{
    uint8_t seatFlag = 0;
    int seat = -1;     // relative seat of the flag; -1 when the flag is no seat flag (ignored)
    double score = 0;  // hand score, signed
    double gold = 0;   // gold change, signed
    uint8_t level = 0; // 1 to 40 names a level; any other value leaves the level as it is
    bool goldCap = false;
    bool bombCap = false;
};

// The result record's fields, checked.
struct ResultRecord
{
    int32_t baseStake = 0; // bytes 8..11, big-endian
    bool unitGold = false; // byte 15 = 1: "金币", otherwise "金条"
    uint8_t spring = 0;    // byte 100
    bool skyBomb = false;  // byte 112
    bool noteFlag = false; // byte 113 = 1
    QString note;          // bytes 114..133, GBK, up to the first NUL
    std::array<ResultEntry, kResultEntries> entries{};
};

// Reads a result record. nullopt when it is no result record (byte 3 is not 9). An entry
// whose seat byte is no seat flag keeps seat -1 and is left out of the settlement.
std::optional<ResultRecord> ReadResultRecord(const GameMsg &msg, uint8_t ownSeatFlag);

// What the settlement reads from the rest of the table.
struct SettlementInputs
{
    int16_t isRoundMutiple = 0;  // the room doubles by the dice
    int32_t isWealthMutiple = 0; // the room doubles by wealth
    QString strWealthMutiple = QStringLiteral("0");
    QString diceCaption = QStringLiteral("1"); // caption of lblDifen1
    QString multiplierCaption;                 // caption of lblBeishu
    // The prop plug-in's score of the hand, by relative seat.
    std::array<QString, 4> propScoreText;
    std::array<double, 4> propScoreValue{};
};

// Everything the settlement shows, as texts.
struct SettlementOutcome
{
    std::array<QStringList, kResultLists> State;       // lines added to Score.State(i)
    std::array<uint32_t, 4> stateColour{};             // text colour of State(0..3)
    std::array<std::optional<uint32_t>, 4> nameColour; // Score.ID(s); unset: unchanged
    std::array<QString, 4> levelName;                  // MainForm.Level(s); empty: unchanged
    std::array<QString, 4> cash;                       // MainForm.Cash(s)
    std::array<QString, 4> grade;                      // the hand list's row, Hero.Grade(s)
    std::array<QString, 4> sunScore;                   // Hero.sunScore(s)
    QString num;                                       // Hero.Num
    QString unit;
    QString sound; // "sys121.wav" when the own seat gained, "sys150.wav" otherwise
};

// Decimal text of a number: a whole value without a point, at most 15 significant digits.
QString NumberText(double x);
// Text with blanks appended up to width characters; never cut.
QString PadRight(const QString &text, int width);
// "第一级" .. "第四十级" for 1 to 40; empty otherwise.
QString LevelName(int level);

// The settlement proper. Writes score_ju, defen and ResultNote of the hand state, the gold,
// points, wins and losses of Detail and the running totals zongFen, raises the hand number
// Ju_num by 1, and returns the texts to show.
SettlementOutcome ComputeSettlement(const ResultRecord &record, const SettlementInputs &in,
                                    HandState &hand, std::array<UserDetail, 4> &Detail,
                                    std::array<double, 4> &zongFen, int16_t &Ju_num);

// The windows the settlement and the hand records fill. The table window implements it;
// until then every call does nothing. Seats are relative seats, lists 0 to 7.
class SettlementView
{
public:
    virtual ~SettlementView() = default;

    // The result dialog Score (created hidden on first use).
    virtual void addStateLines(int /*list*/, const QStringList & /*lines*/) {}
    virtual void setStateLines(int /*list*/, const QStringList & /*lines*/) {}
    virtual QStringList stateLines(int /*list*/) const { return {}; }
    virtual void setStateColour(int /*list*/, uint32_t /*colour*/) {}
    virtual uint32_t stateColour(int /*list*/) const { return kColourBlack; }
    virtual void setNameCaption(int /*seat*/, const QString & /*name*/) {}
    virtual void setNameColour(int /*seat*/, uint32_t /*colour*/) {}
    // Loads head picture resource id into Score.Tou(seat); false keeps the old picture.
    virtual bool setHeadPicture(int /*seat*/, int /*resourceId*/) { return false; }
    // Creates the dialog when needed (hidden) and centres it over the table window.
    virtual void centreResultDialog() {}

    // The hand list Hero.
    virtual void addHandRow(const std::array<QString, 4> & /*grades*/, const QString & /*num*/) {}
    virtual void setRunningTotal(int /*seat*/, const QString & /*text*/) {}

    // The table window.
    virtual bool tableMinimised() const { return false; }
    virtual QString diceCaption() const { return QStringLiteral("1"); } // lblDifen1
    virtual QString multiplierCaption() const { return {}; }            // lblBeishu
    virtual void setLevel(int /*seat*/, const QString & /*name*/) {}    // shown in front
    virtual void setCash(int /*seat*/, const QString & /*text*/) {}
    // Sysmsg(list) emptied and given the one line.
    virtual void setSystemLine(int /*list*/, const QString & /*line*/) {}
    // Number shows the seconds in black; Number and Time_Img shown in front; lblBeishu hidden.
    virtual void showReadyCountdown(int /*seconds*/) {}
    virtual void playSound(const QString & /*fileName*/) {}
};

// Draws an outcome: the lists and colours, name colours, levels, cash and the hand list.
void ShowSettlement(const SettlementOutcome &outcome, SettlementView &view);

// What suanfen needs besides the client's state.
struct SettlementContext
{
    SettlementInputs inputs;
    QString recordFile; // info.dw; empty: the program's folder
};

// What suanfen did, for the caller's part of the table state.
struct SettlementResult
{
    bool settled = false;  // false: no result record, or this record was settled already
    bool propExit = false; // the plug-in is to be closed now (PropExit(0))
};

// Clears the settle-once mark: the next result record is settled even when it equals the
// last one. The result record handler calls it for each record it receives.
void ArmSettlement(HandState &hand);

// The settlement of one result record. A record is settled once: the same record for the
// same deal is refused until ArmSettlement. Besides the scores it uses up the plug-in's prop
// scores, saves the hand record, arms the reward pictures' close-down, settles the plug-in's
// end-of-hand state, leaves Start_Game, BackToIdle and TableFlags(2) False, starts the ready
// countdown (not while watching) and plays the sound when sound is on. Closing the plug-in is
// the caller's (SettlementResult::propExit).
SettlementResult suanfen(Client &client, const GameMsg &msg, const SettlementContext &ctx,
                         SettlementView &view);

// The settlement context built from the client's state and the table window's captions.
SettlementContext SettlementContextOf(const Client &client, const SettlementView &view);

} // namespace quorvane
