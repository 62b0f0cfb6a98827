#pragma once
// What the document benchmarks share: the median of repeated measures, a
// timer's milliseconds, and the document-test archive used outside a test
// run.
#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <vector>

#include "testing/documents/ArchivioNote.h"

namespace misure_documenti {

inline double mediana(int volte, const std::function<double()>& misura)
{
    std::vector<double> v;
    for (int i = 0; i < volte; ++i) v.push_back(misura());
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline double millisecondi(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

struct Archivio : testing_support::ArchivioNote {
    void TestBody() override {}
    using ArchivioNote::SetUp;
    using ArchivioNote::TearDown;
    using ArchivioNote::contesto;
    using ArchivioNote::inst;
    using ArchivioNote::nota;
    using ArchivioNote::ordine;
    using ArchivioNote::sql;
    using ArchivioNote::utente;
};

} // namespace misure_documenti
