#pragma once

#include "core/game_msg.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace quorvane {

// State of the table window that every subsystem reads.
struct TableState
{
    bool Start_Game = false; // a hand is in progress
    bool InGame = false;     // the player takes part in the current hand
    bool OwnTurn = false;
    bool WatchMode = false;
    double ScaleX = 1.0;
    double ScaleY = 1.0;
    bool BackToIdle = false; // the table has been cleared for the next hand
    bool DebugLog = false;   // debug lines are written only while set

    bool FirstStart = true; // the start button shows its first face
    // Alt then C on the table opens the chat log: [0] Alt seen, [1] C seen.
    std::array<int16_t, 2> KeyPairState{};
    bool ButtonsNormal = true; // the window buttons show their normal pictures
    // The table buttons AnNiu and the play buttons Operation that show their hover picture;
    // a move over the bare table puts their normal pictures back.
    std::array<bool, 9> AnNiuHover{};
    std::array<bool, 3> OperationHover{};

    // Turn countdown, time-outs and the boss key.
    bool TurnTick = false;            // the own turn's countdown runs
    int16_t NextTurnSecondsSaved = 0; // the countdown's length, kept while the boss key hides
    int16_t TimeoutCount = 0;         // own turns in a row that ran out
    bool BossKey = false;             // the boss key hid the game

    // The seat-change show's texts.
    bool ShuffleOn = false;
    std::array<QString, 4> ShuffleText{};
    int16_t ShuffleIndex = 0;

    int16_t Ju_num = 0; // the hand record to show; 0 before the first hand
    int16_t ID_num = 0; // the table's record number; the tournament table record clears it

    // Shared by the record handlers.
    // Outgoing prop records held back by the send step: [0] the plain hold, [1] the show
    // hold; byte 3 is 0 while a buffer holds nothing.
    std::array<GameMsg, 2> HeldPropMsg{};
    bool HoldSmokeMsg = false;        // hold the next command-45 record of the first kind
    bool HoldSmokeShowMsg = false;    // hold the next command-45 record of the second kind
    bool HandBegun = false;           // a hand was dealt or begun at this table since the login
    bool HandPlayed = false;          // a hand was dealt since the last leave notice
    std::array<bool, 9> TableFlags{}; // [2] locks the start button against clicks
    std::array<int16_t, 2> Dice{};    // the banker record's dice that place the deal in the wall
    // Per relative seat, the tile picture indexes of the latest and previous play: entries
    // 0 to n - 1, with n in entry 29.
    std::array<std::array<int16_t, 30>, 4> PlayedImages{};
    std::array<std::array<int16_t, 30>, 4> PrevPlayedImages{};

    // The hand flow; the countdowns' seconds, the restart value, the boss key's hiding, the
    // seat-change flags and the other shared values live with the connection's state.
    double TurnStepTime = 0; // seconds since midnight at each countdown's last step
    double ReadyStepTime = 0;
    bool AwaitingOwnPlay = false;  // the own turn has begun and the player has not played yet
    bool PassFlag = false;         // the player passed
    bool PlayArmed = false;        // the play input (right click, tile click) is armed
    int16_t OwnTurnCount = 0;      // own turns with an action tag since the table was cleared
    bool TableJustCleared = false; // the next pass shows no bubble
    int16_t isRoundMutiple = 0;    // not 0: the room doubles by the dice
    QString strWealthMutiple;      // the wealth multiplier's text for the settlement
    int16_t ShowLevelFlag = 0;     // the result dialog's display switch
    // (The chip refresh to skip once after a prop-count record applied it is the shop's
    // isUpdateChipNum; the cigarettes ordered during a hand are the shop's too.)

    // Table displays the main tick steps.
    bool BlinkOn = false;     // the chat-log button may blink
    int16_t BlinkCount = 0;   // blink phases left
    bool BubbleShown = false; // the speech bubble Speak(BubbleSeat) shows
    int16_t BubbleSeat = 0;
    bool DBQS_flag = false; // animated emoticons show on the table
    bool VipAniFlag = false;
    std::array<int16_t, 4> VipAniTick{};
    std::array<int16_t, 4> VipAniFrame{};

    // The prop plug-in: -1 off for the rest of the run, 0 not loaded, 1 loaded, 2 loaded
    // with treasure chests. Every call into it is made only while this is above 0.
    int16_t Prop_GameDllState = 0;
    bool PropReady = false;       // the plug-in was initialised; the tick pumps it
    bool ScoreInfoWanted = false; // a hand result waits for its settlement
    bool ScoreInfoOn = false;     // fetch the plug-in's score information first
    GameMsg SavedResultMsg;       // the result record kept for the deferred settlement
    QStringList ScoreNames;
    std::vector<double> ScoreValues;
    QStringList ScoreTexts;
    bool ChestCountdownOn = false;
    int16_t ChestTick = 0;
    int16_t ChestSeconds = 0;
    bool ChestDone = false;
    // The outputs of the plug-in's GetSendBuff.
    int16_t PropSendKind = 0;
    QString PropSendText;
    QByteArray PropSendRec;
    QImage PropSendObj;
    std::vector<int32_t> PropSendA;
    std::vector<int32_t> PropSendB;
};

} // namespace quorvane
