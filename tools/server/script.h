#pragma once

#include "core/game_msg.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// The stand-in game server's script: one step a line, read top to bottom, so that a test
// reads like the conversation it checks.
//
//   # the client logs in and the server admits it
//   accept
//   expect login @16="alice" @32="secret"
//   send login @9=1
//   expect chat @16="hello" within 3000
//   close
//
// Steps:
//   accept [within MS]          wait for the client to connect
//   send CMD FIELD... [split N[,N...]] [every MS]
//                               send a 272-byte record: byte 3 = CMD, the fields set, the
//                               rest 0; split writes it in pieces of those sizes (the last
//                               size repeats), MS apart (default 20)
//   raw HEX...                  send raw bytes, for instance half a record
//   expect CMD FIELD... [within MS]
//                               the next record from the client (skipping ignored
//                               commands) has command CMD and these bytes; CMD may be "any"
//   ignore CMD...               records of these commands are reported but never expected
//   wait MS                     pause
//   close                       close the connection
//   expect-close [within MS]    the client closes the connection
// CMD is a number or a name (login, chat, action, keep-alive, ...). A FIELD is
// @OFFSET=VALUE, VALUE one of: 17, 0x11 (one byte), "text" (its GBK bytes, no terminator;
// \" and \\ inside), hex:41b0a1, be16:N, le16:N, be32:N, le32:N, zeros:N.
namespace quorvane::server {

struct Field
{
    size_t offset = 0;
    QByteArray bytes;
};

struct Step
{
    enum class Kind { Accept, Send, Raw, Expect, Ignore, Wait, Close, ExpectClose };
    Kind kind = Kind::Wait;
    int line = 0;
    QString text;              // the line as written, for reports
    int command = -1;          // send and expect; -1 for "any"
    std::vector<int> commands; // ignore
    std::vector<Field> fields;
    QByteArray raw;
    std::vector<int> split; // piece sizes of a send
    int everyMs = 20;
    int ms = 0; // wait; time limit of accept, expect, expect-close (0: the default)
};

struct Script
{
    std::vector<Step> steps;
};

struct ParseError
{
    int line = 0;
    QString message;
};

// Parses a script; on error, says which line and why.
std::optional<Script> ParseScript(const QString &text, ParseError *error = nullptr);

// The record a send step writes.
GameMsg BuildRecord(const Step &step);

// Whether a record meets an expect step; when not, why (the first difference).
bool Matches(const Step &step, const GameMsg &msg, QString *why = nullptr);

// The number of a command name ("login" 18, ...), or -1.
int CommandNumber(const QString &name);

} // namespace quorvane::server
