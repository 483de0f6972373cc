#pragma once

#include "core/state/net_state.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

// The hand records: one section per settled hand in the INI file "info.dw" in the program's
// folder, written after each settlement and read back into the result dialog.
namespace quorvane {

struct Client;
class SettlementView;

// What one record holds: the players, the result dialog's eight lists and the text colours
// of lists 0 to 2.
struct HandRecord
{
    std::array<JuPlayerRec, 4> players;
    std::array<QStringList, 8> lists;
    std::array<uint32_t, 3> colours{};
};

// A record as read back: every list exactly as the dialog is to show it; a colour that is
// missing or no number stays unset (the list keeps its colour).
struct LoadedHandRecord
{
    std::array<QString, 4> names;
    std::array<std::optional<int>, 4> picIndex; // unset: the picture stays
    std::array<QStringList, 8> lists;
    std::array<std::optional<uint32_t>, 3> colours;
};

// The most lines a list takes back from a record; an altered file cannot make more.
inline constexpr int kMaxRecordLines = 1000;

// The program's folder joined with "info.dw".
QString HandRecordFile();
// "juNum:" + the number.
QString HandRecordSection(int juNum);

// Writes the record of hand juNum; keys already there are overwritten, none are deleted.
// Failures of the writer are silent.
void SaveJuRecord(int juNum, const HandRecord &record, const QString &file = HandRecordFile());
// Reads the record of hand juNum; nullopt for juNum 0 or below. A missing section reads
// as empty names and empty lists.
std::optional<LoadedHandRecord> ReadJuRecord(int juNum, const QString &file = HandRecordFile());
// Puts the record of hand juNum into the result dialog; does nothing for juNum 0.
// headResIds maps a head index 0 to 19 to its picture resource id (decimal text); an index
// outside it, or an entry that names no id, leaves the picture.
void LoadJuRecord(int juNum, SettlementView &view, const std::array<QString, 20> &headResIds,
                  const QString &file = HandRecordFile());

// The same with the client's head picture table and the program folder's file: what the
// record button, the result dialog's close image and the hand list call.
void LoadJuRecord(const Client &client, int juNum, SettlementView &view);

// Deletes the record file when it exists (the table's reset: records last while the client
// sits at one table). False when it exists and cannot be deleted.
bool DeleteHandRecords(const QString &file = HandRecordFile());

} // namespace quorvane
