// The common-password check against the first way it was written and against
// CrackLib, on the same list and the same probes, in one run.
//
//   bench_dictionary [Google Benchmark flags]
//
// After the usual table it prints each probe's median, the ratios to ours and
// the bytes the packed list takes inside the program. A plain binary search
// over the list held as sorted strings runs alongside as a yardstick of the
// machine's speed at the time, which on a shared machine varies a lot.

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

extern "C" {
#include <packer.h>
}

#include "dictionary.h"

using namespace zembrel;

namespace {

// The list as the program's source tree holds it: CR LF lines.
QByteArray listBytes;
std::vector<std::string> sortedList;
PWDICT* crackDictionary = nullptr;

struct Probe
{
    const char* name;
    QString text;
};

std::vector<Probe> probes()
{
    return {
        {"found", QStringLiteral("password")},
        {"not found", QStringLiteral("Zq8#kL2!vB")},
        {"non-ASCII", QStringLiteral("passw\u00f6rd")},
    };
}

// The lookup as it was first written, kept here as the baseline: every call
// decodes the whole list into strings, splitting at CR LF, lone CR or lone LF,
// then compares them in order with a bound that leaves the last one out.
int originalDictionaryCheck(const QByteArray& resource, const QString& MyString, qint32& Score)
{
    const QString text = QString::fromLatin1(resource);
    QStringList list;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        list.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        list.append(text.mid(start));

    int result = 0;
    for (qsizetype i = 0; i < list.size() - 1; ++i) {
        if (list[i] == MyString) {
            Score = 0;
            result = 1;
            break;
        }
    }
    return result;
}

// Packs the list with cracklib-packer into a folder that lives as long as the run.
PWDICT* openCrackDictionary(const QTemporaryDir& folder)
{
    const QString packer = QStandardPaths::findExecutable(
        QStringLiteral("cracklib-packer"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (packer.isEmpty())
        return nullptr;
    const QString prefix = folder.filePath(QStringLiteral("common"));
    QProcess process;
    process.start(packer, {prefix});
    if (!process.waitForStarted())
        return nullptr;
    QByteArray lines = listBytes;
    lines.replace("\r\n", "\n"); // the packer reads LF lines
    process.write(lines);
    process.closeWriteChannel();
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return nullptr;
    static char readMode[] = "r";
    return PWOpen(QFile::encodeName(prefix).constData(), readMode);
}

void ours(benchmark::State& state, const QString& text)
{
    qint32 Score = 100;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DictionaryCheck(text, Score));
        benchmark::ClobberMemory();
    }
}

void sortedStrings(benchmark::State& state, const QString& text)
{
    const std::string bytes = text.toStdString();
    for (auto _ : state)
        benchmark::DoNotOptimize(std::binary_search(sortedList.begin(), sortedList.end(), bytes));
}

void baseline(benchmark::State& state, const QString& text)
{
    qint32 Score = 100;
    for (auto _ : state)
        benchmark::DoNotOptimize(originalDictionaryCheck(listBytes, text, Score));
}

// CrackLib takes bytes; the probe is converted once, outside the timing, in its favour.
void crackLib(benchmark::State& state, const QString& text)
{
    std::string bytes = text.toStdString();
    for (auto _ : state)
        benchmark::DoNotOptimize(FindPW(crackDictionary, bytes.data()));
}

// Keeps every repetition's time per iteration, in seconds, by benchmark name.
class CollectingReporter : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, std::vector<double>> seconds;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                seconds[run.run_name.function_name].push_back(run.real_accumulated_time /
                                                              static_cast<double>(run.iterations));
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string name(const char* implementation, const Probe& probe)
{
    return std::string(implementation) + "/" + probe.name;
}

} // namespace

int main(int argc, char** argv)
{
    QFile file(QStringLiteral(ZEMBREL_SOURCE_DIR "/data/common-passwords.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(file.fileName()));
        return 1;
    }
    listBytes = file.readAll();
    for (const QByteArray& line : listBytes.split('\n')) {
        if (!line.isEmpty())
            sortedList.push_back(line.chopped(1).toStdString());
    }

    QTemporaryDir folder;
    crackDictionary = folder.isValid() ? openCrackDictionary(folder) : nullptr;
    if (!crackDictionary) {
        std::fprintf(stderr, "cannot pack the list with cracklib-packer (cracklib-runtime)\n");
        return 1;
    }

    const std::vector<Probe> all = probes();
    for (const Probe& probe : all) {
        benchmark::RegisterBenchmark(name("ours", probe).c_str(), ours, probe.text)->Repetitions(9);
        benchmark::RegisterBenchmark(name("crackLib", probe).c_str(), crackLib, probe.text)
            ->MinTime(0.05)
            ->Repetitions(9);
        benchmark::RegisterBenchmark(name("sortedStrings", probe).c_str(), sortedStrings,
                                     probe.text)
            ->Repetitions(9);
        // Each call takes a good fraction of a second.
        benchmark::RegisterBenchmark(name("baseline", probe).c_str(), baseline, probe.text)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(5);
    }

    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PWClose(crackDictionary);

    std::printf("\nmedian per lookup        ours        FindPW      baseline   "
                "baseline/ours   FindPW/ours   sorted strings\n");
    std::vector<double> oursMedians;
    double worstBaselineRatio = 0;
    double worstCrackRatio = 0;
    bool first = true;
    for (const Probe& probe : all) {
        const double o = median(reporter.seconds[name("ours", probe)]);
        const double c = median(reporter.seconds[name("crackLib", probe)]);
        const double b = median(reporter.seconds[name("baseline", probe)]);
        const double plain = median(reporter.seconds[name("sortedStrings", probe)]);
        if (o <= 0)
            continue; // filtered out on the command line
        oursMedians.push_back(o);
        const double toBaseline = b / o;
        const double toCrack = c / o;
        worstBaselineRatio = first ? toBaseline : std::min(worstBaselineRatio, toBaseline);
        worstCrackRatio = first ? toCrack : std::min(worstCrackRatio, toCrack);
        first = false;
        std::printf("%-18s %9.1f ns %9.1f us %10.1f ms %14.0fx %12.0fx %13.1f ns\n", probe.name,
                    o * 1e9, c * 1e6, b * 1e3, toBaseline, toCrack, plain * 1e9);
    }
    const double worstOurs =
        oursMedians.empty() ? 0 : *std::max_element(oursMedians.begin(), oursMedians.end());
    const double embedded = static_cast<double>(dictionaryEmbeddedBytes());
    std::printf("\nmedian lookup, slowest probe: %.1f ns (goal at most 300 ns)\n", worstOurs * 1e9);
    std::printf("faster than the baseline, least: %.0fx (goal at least 1,000,000x)\n",
                worstBaselineRatio);
    std::printf("faster than FindPW, least: %.0fx (goal at least 300x)\n", worstCrackRatio);
    std::printf("packed list inside the program: %.0f bytes, %.2f MB (goal at most 8 MB)\n",
                embedded, embedded / 1e6);
    std::printf("entries: %zu\n", dictionaryEntryCount());
    return 0;
}
