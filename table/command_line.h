#pragma once

#include <QString>
#include <cstdint>

namespace quorvane::table {

// The lobby's command line: fifteen "$"-terminated fields, then the site number and the
// base folder of the goods catalogue as the third-last and second-last "$" items.
struct LobbyCommandLine
{
    QString playerName; // 1
    QString credential; // 2: a secret, never shown or logged
    QString serverHost; // 3
    uint16_t serverPort = 0;
    QString roomLabel;        // 5
    int16_t proxyType = 0;    // 6: 0 direct, 5 SOCKS5, any other: no connection
    QString proxyHost;        // 7
    uint16_t proxyPort = 0;   // 8
    QString proxyUser;        // 9
    QString proxyPassword;    // 10: a secret, never shown or logged
    bool captionFlag = false; // 11: set when its leading number is exactly 1
    QString lobbyTitle;       // 12
    QString gameCaption;      // 13
    int16_t propSwitch = 0;   // 14
    int16_t propStartArg = 0; // 15
    int16_t siteNo = 0;       // item last - 2
    QString goodsBaseDir;     // item last - 1
    bool watchMode = false;   // the line does not end with "$"
};

enum class CommandLineError {
    None,
    Empty,     // started without the lobby
    Malformed, // too few fields, a bad number, a host the proxy cannot be asked for
    BadPlayer, // a name or credential that does not fit the login record as single bytes
    BadProxy,  // a proxy user name or password that does not fit its request
};

struct ParsedCommandLine
{
    CommandLineError error = CommandLineError::None;
    LobbyCommandLine line;
};

// Reads the raw command line (trimmed of blanks first).
ParsedCommandLine ParseCommandLine(const QString &raw);

// The text of the "警告" box for each error.
QString CommandLineErrorText(CommandLineError error);

// The caption switch: the number at the start of the text (blanks skipped; empty or
// non-numeric text counts as 0) equals 1.
bool CaptionSwitchSet(const QString &field);

} // namespace quorvane::table
