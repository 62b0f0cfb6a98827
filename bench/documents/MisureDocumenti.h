#pragma once
// What the document benchmarks share: the median of repeated measures, a
// timer's milliseconds, the clock stopped by a grid's first paint, and the
// document-test archive used outside a test run.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "documents/core/editor/EditorDocumento.h"
#include "framework/ui/grid/ZynGrid.h"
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

// Stops the clock when a grid has painted its rows for the first time.
class PrimoDisegno : public QObject {
public:
    PrimoDisegno(QWidget* viewport, const QElapsedTimer& t) : viewport_(viewport), t_(t) { viewport->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o != viewport_ || e->type() != QEvent::Paint || ms_ >= 0) return false;
        viewport_->removeEventFilter(this);
        QCoreApplication::sendEvent(viewport_, e);
        ms_ = millisecondi(t_);
        return true;
    }
    double ms_ = -1;

private:
    QWidget* viewport_;
    const QElapsedTimer& t_;
};

// The floor of reading a document's rows: the median milliseconds of
// `volte` runs of `selezione` (binding :ID to the document) opened and
// fetched to its last row, in one transaction of their own.
inline double PavimentoLettura(plat::Database& db, const QString& selezione, qint64 id, int volte)
{
    plat::Transaction tr(&db);
    tr.start();
    const double ms = mediana(volte, [&] {
        QElapsedTimer t;
        t.start();
        plat::Query q(&db, &tr);
        q.setSql(selezione);
        q.setParam(QStringLiteral("ID"), id);
        q.open();
        q.fetchAll();
        const double lettura = millisecondi(t);
        q.close();
        tr.commitRetaining();
        return lettura;
    });
    tr.commit();
    return ms;
}

// The floor of a document operation that writes one movement per row: the
// milliseconds of `righe` runs of one prepared INSERT (`inserimento` binds
// the row number as :N and an article code as :C) in one transaction, one
// commit; `pulizia` then takes the rows away outside the measure.
inline double InserimentoPreparato(plat::Database& db, const QString& inserimento, int righe,
                                   const std::function<void()>& pulizia)
{
    plat::Transaction tr(&db);
    tr.start();
    QElapsedTimer t;
    t.start();
    plat::Statement st(&db, &tr);
    st.setSql(inserimento);
    st.prepare();
    for (int i = 1; i <= righe; ++i) {
        st.setParam(QStringLiteral("N"), i);
        st.setParam(QStringLiteral("C"), QStringLiteral("B%1").arg(i));
        st.execQuery();
        st.close();
    }
    tr.commit();
    const double ms = millisecondi(t);
    pulizia();
    return ms;
}

struct Archivio : testing_support::ArchivioNote {
    void TestBody() override {}
    using ArchivioNote::SetUp;
    using ArchivioNote::TearDown;
    using ArchivioNote::contesto;
    using ArchivioNote::impostazione;
    using ArchivioNote::inst;
    using ArchivioNote::lineeFatture;
    using ArchivioNote::testataFattura;
    using ArchivioNote::nota;
    using ArchivioNote::ordine;
    using ArchivioNote::ordiniFornitori;
    using ArchivioNote::sql;
    using ArchivioNote::utente;
    using ArchivioNote::val;
    // The invoice lines and types, the user's current sales line FT1.
    void preparaFatture()
    {
        lineeFatture();
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaFT"), QStringLiteral("FT1"));
    }
};

// The opening of an editor's list on a large archive: the floor (the list
// statement the window composed, its first page read on a fresh query of
// the same connection) and the time from creating the window (`crea`) to
// the first painted rows of its list grid, each the median of `volte` runs
// after one warm-up opening. Aperta false when the list did not open.
struct TempiLista {
    bool Aperta = false;
    QString Istruzione;
    int Pagina = 0;
    double Pavimento = 0, Apertura = 0, Costruzione = 0;
};
inline TempiLista MisuraAperturaLista(plat::Database& db, int volte, const std::function<warf::TEditorDocumento*()>& crea)
{
    TempiLista r;
    std::vector<std::pair<QString, QVariant>> parametri;
    std::vector<double> costruzioni;
    auto apri = [&] {
        QElapsedTimer t;
        t.start();
        warf::TEditorDocumento* f = crea();
        costruzioni.push_back(millisecondi(t));
        PrimoDisegno disegno(f->GridLista->viewport(), t);
        f->resize(1200, 800);
        f->show();
        QElapsedTimer attesa;
        attesa.start();
        while (disegno.ms_ < 0 && attesa.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        r.Istruzione = f->QueryLista.sql();
        parametri.clear();
        for (const QString& p : f->QueryLista.paramNames()) parametri.emplace_back(p, f->QueryLista.param(p));
        r.Pagina = f->QueryLista.recordCount();
        f->close();
        delete f;
        return disegno.ms_;
    };
    apri();   // warm-up: catalogue, settings, layout rows
    if (r.Istruzione.isEmpty()) return r;
    r.Aperta = true;
    r.Pavimento = mediana(volte, [&] {
        plat::Transaction tr(&db);
        tr.start();
        plat::Query q(&db, &tr);
        q.setSql(r.Istruzione);
        for (const auto& [nome, valore] : parametri) q.setParam(nome, valore);
        q.openFetch = r.Pagina;
        QElapsedTimer t;
        t.start();
        q.open();
        for (int i = 1; i < r.Pagina && !q.eof(); ++i) q.next();
        const double ms = millisecondi(t);
        q.close();
        tr.commit();
        return ms;
    });
    costruzioni.clear();
    r.Apertura = mediana(volte, apri);
    std::sort(costruzioni.begin(), costruzioni.end());
    r.Costruzione = costruzioni[costruzioni.size() / 2];
    return r;
}

} // namespace misure_documenti

namespace misure_documenti {

// Rows and runs of a benchmark's command line ("[rows] [runs]"), with the
// defaults given.
inline std::pair<int, int> RigheEVolte(int argc, char** argv, int righe, int volte)
{
    return {argc > 1 ? std::max(1, atoi(argv[1])) : righe, argc > 2 ? std::max(1, atoi(argv[2])) : volte};
}

// A transport note of the archive with `righe` rows of ART1 (2 at 10,5, the
// row's note filled); its ID.
inline qint64 NotaConRighe(Archivio& a, int righe)
{
    const qint64 id = a.nota(false);
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, "
                         "QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA, NOTE) VALUES (%2, :I, 'ART1', "
                         "'Riga numero ' || :I, 'PZ', 2, 10.5, 21, 22, 'Nota della riga'); I = I + 1; END END")
              .arg(righe)
              .arg(id));
    return id;
}

} // namespace misure_documenti
