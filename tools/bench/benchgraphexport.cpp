// bench-graph-export: the graph monitor's workbook export of a recording of
// SAMPLES samples (1,000,000 unless given) on all four channels, texts as
// the channels give them, written to PATH. Prints the memory the recording
// itself takes and the export's time (wall and processor); the peak memory
// of the whole run is /usr/bin/time's to tell.
//   bench-graph-export PATH [SAMPLES]
#include "benchrecording.h"
#include "monitor/graphdatafile.h"
#include "platform/workbookwriter.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <chrono>
#include <ctime>

namespace {

// A line of /proc/self/status in kilobytes ("VmRSS", "VmHWM"); -1 without it.
long StatusKilobytes(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(QByteArray(key) + ':'))
            return line.mid(qsizetype(qstrlen(key)) + 1).trimmed().split(' ').value(0).toLong();
    return -1;
}

double CpuSeconds()
{
    timespec t {};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

} // namespace

int main(int argc, char** argv)
{
    QTextStream out(stdout);
    if (argc < 2 || argc > 3) {
        QTextStream(stderr) << "usage: bench-graph-export PATH [SAMPLES]\n";
        return 2;
    }
    const QString path = QFile::decodeName(argv[1]);
    const int samples = argc == 3 ? QByteArray(argv[2]).toInt() : 1000000;

    const GraphData data = BenchRecording(samples);
    out << "samples " << samples << "\nrecording " << StatusKilobytes("VmRSS") / 1024 << " MB resident\n";
    out.flush();

    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    WorkbookWriter book(path);
    WriteGraphSheet(book, data);
    QString reason;
    const bool saved = book.Save(&reason);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double cpu = CpuSeconds() - cpuStart;
    if (!saved) {
        QTextStream(stderr) << "the export failed: " << reason << '\n';
        return 1;
    }
    out << "export " << QString::number(wall, 'f', 2) << " s wall, " << QString::number(cpu, 'f', 2)
        << " s processor\nfile " << QFileInfo(path).size() / 1024 << " KB\npeak " << StatusKilobytes("VmHWM") / 1024
        << " MB resident\n";
    return 0;
}
