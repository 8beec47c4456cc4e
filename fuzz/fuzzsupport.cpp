#include "fuzz/fuzzsupport.h"

#include "platform/modalhook.h"
#include "platform/stringtable.h"
#include "platform/wintypes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sys/mman.h>
#include <unistd.h>

// No leak is kept out of the reports: the structure check refuses the
// damaged files whose records the .xls library leaks (a file of that kind is
// in reproducers/xlsimport), so a leak the fuzzer finds is either ours or a
// file the check must refuse.

namespace fuzz {

namespace {

Expected g_expected = Expected::Either;
std::optional<bool> g_accepted;

// Message boxes end with OK, dialogs are cancelled: no input waits on a user.
class AnswerEverything : public ModalHook {
public:
    std::optional<int> MessageBox(const QString&, const QString&, unsigned type) override
    {
        switch (type & 0x0F) {
        case MB_YESNO:
        case MB_YESNOCANCEL: return IDNO;
        default: return IDOK;
        }
    }
    std::optional<int> Dialog(QWidget*, int) override { return IDCANCEL; }
};

const orca::COrcaDoc& ShippedTemplate()
{
    static const auto doc = std::make_unique<orca::COrcaDoc>(4, QStringLiteral(ORCA_APP_DIR));
    return *doc;
}

} // namespace

void Check(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

void Outcome(bool accepted)
{
    if (!g_accepted || *g_accepted)
        g_accepted = accepted;
}

void Expect(Expected expected)
{
    g_expected = expected;
    g_accepted.reset();
}

bool OutcomeAsExpected()
{
    switch (g_expected) {
    case Expected::Refusal: return g_accepted && !*g_accepted;
    case Expected::Acceptance: return g_accepted && *g_accepted;
    case Expected::Either: break;
    }
    return true;
}

QString BytesPath(QByteArrayView bytes)
{
    static const int fd = ::memfd_create("fuzz-input", MFD_CLOEXEC);
    Check(fd >= 0, "a memory file for the input");
    Check(::ftruncate(fd, 0) == 0 && ::pwrite(fd, bytes.data(), size_t(bytes.size()), 0) == bytes.size(),
          "the input written to its memory file");
    return QStringLiteral("/proc/self/fd/%1").arg(fd);
}

QString ScratchFolder()
{
    static QTemporaryDir* folder = [] {
        const QString shm = QStringLiteral("/dev/shm");
        auto* dir = new QTemporaryDir(QDir(shm).exists() ? shm + QStringLiteral("/paramate-fuzz-XXXXXX")
                                                         : QDir::tempPath() + QStringLiteral("/paramate-fuzz-XXXXXX"));
        Check(dir->isValid(), "a scratch folder");
        std::atexit([] { delete folder; });
        return dir;
    }();
    return folder->path();
}

void Setup(const QString& bundle)
{
    static AnswerEverything hook;
    SetModalHook(&hook);
    Check(ResourceBundle::Load(bundle), "the tool's resource bundle loads");
}

std::unique_ptr<orca::COrcaDoc> ShippedProject()
{
    // Without a folder of data files; the tables come from the one loaded at start.
    auto doc = std::make_unique<orca::COrcaDoc>(4, ScratchFolder());
    const orca::COrcaDoc& shipped = ShippedTemplate();
    doc->m_Params = shipped.m_Params;
    doc->m_Params200 = shipped.m_Params200;
    doc->m_Params400 = shipped.m_Params400;
    doc->m_ParamAttr = shipped.m_ParamAttr;
    doc->OnNewDocument();
    return doc;
}

std::unique_ptr<orca::COrcaDoc> SmallProject()
{
    auto doc = std::make_unique<orca::COrcaDoc>(2, ScratchFolder());
    doc->m_Params = {
        {"Basic", {{"00-00 Control mode", "0", "2", "help"}, {"00-14 Acceleration time 1 (s)", "10.0", "12.5", ""}}},
        {"V/F", {{"01-00 V/F curve selection", "F", "A", ""}}},
    };
    doc->OnNewDocument();
    return doc;
}

QByteArray SavedBytes(orca::COrcaDoc& doc, int modelIndex)
{
    const QString path = ScratchFolder() + QStringLiteral("/saved.ocp");
    QFile::remove(path);
    if (!doc.WriteProjectFile(path, modelIndex))
        return {};
    QFile file(path);
    Check(file.open(QIODevice::ReadOnly), "a saved project opens");
    return file.readAll();
}

} // namespace fuzz
