#pragma once

#include <QString>

namespace quorvane::lobby {

// The lobby keeps the files a table reads in the client's folder: rule.ini (the table's
// rules, GBK), chat.ini (the quick phrases, GBK) and jadetask.xml (the jade levels and
// tasks). Writes the stand-in ones where a file is missing; an existing file is left as
// it is. False when one cannot be written.
bool ProvideTableFiles(const QString &clientFolder);

QByteArray StandInRules();
QByteArray StandInChatIni();
QByteArray StandInJadeTasks();

} // namespace quorvane::lobby
