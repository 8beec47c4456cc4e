#pragma once
// What the fuzz targets share: the check that ends a run with a report, the
// outcome a replayed input must have, paths for the bytes of an input, and
// the projects the readers read into.
#include "orca/orcadoc.h"

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

// Ends the run when a property does not hold: a crash to the fuzzer, a
// failure to the replay.
void Check(bool holds, const char* what);

// What a target did with an input: read it or refused it. A replayed input
// whose name starts with "refuse-" must be refused, one whose name starts
// with "accept-" read.
void Outcome(bool accepted);
// The replay's side: set before each input, asked after it.
enum class Expected { Either, Refusal, Acceptance };
void Expect(Expected expected);
bool OutcomeAsExpected();

// A path through which a reader opens the bytes (a file in memory); valid
// until the next call.
QString BytesPath(QByteArrayView bytes);
// A private folder of the process for the files a target writes, on a file
// system in memory where there is one.
QString ScratchFolder();

// Loads a tool's string table (Orca's unless named) and answers every
// message box with OK; each target's LLVMFuzzerInitialize calls it.
void Setup(const QString& bundle = QStringLiteral(ORCA_APP_DIR "/Orca_Res.rcc"));

// A new project of the shipped data files (the table the tool runs with).
std::unique_ptr<orca::COrcaDoc> ShippedProject();
// A new project of two groups of 2 and 1 entries, the table the workbook
// and CSV seeds are written from.
std::unique_ptr<orca::COrcaDoc> SmallProject();
// The model (Orca-4005-H3) the CSV seed of the small project is written for.
constexpr int kSeedModelIndex = 36;
// The bytes a project saves to (through the tool's own save).
QByteArray SavedBytes(orca::COrcaDoc& doc, int modelIndex = 0);

} // namespace fuzz
