#pragma once
// What the document benchmarks share: the median of repeated measures, a
// timer's milliseconds, the clock stopped by a grid's first paint, and the
// document-test archive used outside a test run.
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QAbstractItemView>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "bench/Banco.h"
#include "bench/FinestraNuda.h"
#include "bench/Impronta.h"
#include "platform/db/Database.h"
#include "platform/db/ListWindow.h"
#include "platform/db/Query.h"
#include "platform/db/Statement.h"
#include "platform/report/ReportLayout.h"
#include "platform/ui/Messages.h"
#include "documents/core/editor/BloccoDocumento.h"
#include "documents/core/editor/EditorDocumento.h"
#include "documents/core/editor/StatoEditor.h"
#include "documents/core/lert/DMLert.h"
#include "documents/elab/ElaborazioneBatch.h"
#include "documents/receipts/data/SchemaCorrisp.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "framework/ui/grid/ZynGrid.h"
#include "picking/data/SchemaPicking.h"
#include "testing/documents/ArchivioNote.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/Prezzi.h"

namespace misure_documenti {

// The note editor `f` shown and on the rows page of note `id`; false when
// the note is not in its list.
template <class Editor>
bool righeNota(Editor& f, qint64 id)
{
    f.resize(1200, 800);
    f.show();
    QCoreApplication::processEvents();
    if (!f.Posiziona(id)) return false;
    f.VaiAlTesto();
    return true;
}

inline double mediana(int volte, const std::function<double()>& misura)
{
    std::vector<double> v;
    for (int i = 0; i < volte; ++i) v.push_back(misura());
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline double millisecondi(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

using banco::PrimoDisegno;

// `selezione` (binding :ID to `id`) run on `tr` by one statement and
// stepped to its last row, each row decoded into its values (no dataset:
// nothing buffered beyond the row in hand): the rows read, for the caller
// to check that the floor read what it was meant to.
inline int LeggiTutto(plat::Database& db, plat::Transaction& tr, const QString& selezione, const QVariant& id)
{
    plat::Statement st(&db, &tr);
    st.setSql(selezione);
    st.setParam(QStringLiteral("ID"), id);
    int righe = 0;
    for (st.execQuery(); !st.eof(); st.next()) ++righe;
    st.close();
    return righe;
}

// The same by `st`, a statement its caller keeps prepared across runs (its
// text set once), run on `tr`: for the floor of work that keeps its own
// statements prepared.
inline int LeggiTutto(plat::Statement& st, plat::Transaction& tr, const QVariant& id)
{
    st.setTransaction(&tr);
    st.setParam(QStringLiteral("ID"), id);
    int righe = 0;
    for (st.execQuery(); !st.eof(); st.next()) ++righe;
    st.close();
    return righe;
}

// `righe` runs of the prepared `inserimento` on `tr`, binding the row
// number as :N and an article code as :C.
inline void InserimentiNumerati(plat::Database& db, plat::Transaction& tr, const QString& inserimento, int righe)
{
    plat::Statement st(&db, &tr);
    st.setSql(inserimento);
    st.prepare();
    for (int i = 1; i <= righe; ++i) {
        st.setParam(QStringLiteral("N"), i);
        st.setParam(QStringLiteral("C"), QStringLiteral("B%1").arg(i));
        st.execQuery();
        st.close();
    }
}

// The rows of the document `sid` loaded into `frame` as the editor loads
// them, to their first paint on `griglia`: the milliseconds.
template <class Frame>
double CaricaEDipingi(Frame& frame, warf::TStatoEditor& stato, QAbstractItemView& griglia, const QString& sid)
{
    QElapsedTimer t;
    t.start();
    PrimoDisegno disegno(griglia.viewport(), t);
    stato.CaricamentoRighe = true;
    frame.Carica(sid);
    stato.CaricamentoRighe = false;
    griglia.viewport()->repaint();
    return disegno.ms_ >= 0 ? disegno.ms_ : millisecondi(t);
}

// The floor of reading a document's rows: the median milliseconds of
// `volte` runs of `selezione` (binding :ID to the document) opened and
// fetched to its last row, in one transaction of their own; the rows the
// last run read into `lette` when given, and in `conAvvio` the first run
// timed from just before the transaction's start to its last row (the
// bound of a window line whose own time starts a transaction:
// banco::Banco::LetturaConAvvio). With `tenuta`, read by that statement
// instead, its text `selezione`, kept prepared by the caller across runs
// (for the floor of work that keeps its own prepared).
inline double PavimentoLettura(plat::Database& db, const QString& selezione, qint64 id, int volte, int* lette = nullptr,
                               double* conAvvio = nullptr, plat::Statement* tenuta = nullptr)
{
    plat::Transaction tr(&db);
    QElapsedTimer avvio;
    avvio.start();
    tr.start();
    bool primo = true;
    const double ms = mediana(volte, [&] {
        QElapsedTimer t;
        t.start();
        const int n = tenuta ? LeggiTutto(*tenuta, tr, id) : LeggiTutto(db, tr, selezione, id);
        const double lettura = millisecondi(t);
        if (conAvvio && primo) *conAvvio = millisecondi(avvio);
        primo = false;
        if (lette) *lette = n;
        tr.commitRetaining();
        return lettura;
    });
    tr.commit();
    return ms;
}

// One run of the floor of an operation that reads a document's rows and
// writes as many lines: `selezione` (:ID the document; none when empty)
// fetched to its end, then `righe` runs of the prepared `inserimento` (:N
// the line's number, :C an article code), in one transaction; `pulizia`
// then takes the lines away outside the measure. Its milliseconds.
inline double LetturaEInserimenti(plat::Database& db, const QString& selezione, qint64 id, const QString& inserimento,
                                  int righe, const std::function<void()>& pulizia)
{
    plat::Transaction tr(&db);
    tr.start();
    QElapsedTimer t;
    t.start();
    BANCO_CONTA_INIZIO();
    if (!selezione.isEmpty()) LeggiTutto(db, tr, selezione, id);
    InserimentiNumerati(db, tr, inserimento, righe);
    tr.commit();
    BANCO_CONTA_FINE("-pavimento");
    const double ms = millisecondi(t);
    pulizia();
    return ms;
}

// The floor of a document operation that writes one movement per row: the
// milliseconds of `righe` runs of one prepared INSERT (`inserimento` binds
// the row number as :N and an article code as :C) in one transaction, one
// commit; `pulizia` then takes the rows away outside the measure.
inline double InserimentoPreparato(plat::Database& db, const QString& inserimento, int righe,
                                   const std::function<void()>& pulizia)
{
    return LetturaEInserimenti(db, QString(), 0, inserimento, righe, pulizia);
}

// The rows a run of the work wrote, as a floor writes them again: the
// columns that hold a value in some row (ID left out: the floor takes its
// own from the generator) and each row's values for them.
struct RigheScritte {
    QStringList Colonne;
    std::vector<std::vector<QVariant>> Valori;
};
// The rows of `tabella` (our constant) that `condizione` (our text) selects,
// in the order of `ordine` (our text), read on a transaction of their own.
inline RigheScritte LeggiRigheScritte(plat::Database& db, const QString& tabella, const QString& condizione,
                                      const QString& ordine = QStringLiteral("ID"))
{
    RigheScritte r;
    plat::Transaction tr(&db);
    tr.start();
    plat::Statement st(&db, &tr);
    st.setSql(QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3").arg(tabella, condizione, ordine));
    std::vector<std::vector<QVariant>> tutte;
    std::vector<bool> piene;
    for (st.execQuery(); !st.eof(); st.next()) {
        std::vector<QVariant> riga;
        for (int i = 0; i < st.fieldCount(); ++i) riga.push_back(st.field(i).isNull() ? QVariant() : st.field(i).v);
        piene.resize(riga.size(), false);
        for (size_t i = 0; i < riga.size(); ++i) piene[i] = piene[i] || !riga[i].isNull();
        tutte.push_back(std::move(riga));
    }
    std::vector<int> tenute;
    for (int i = 0; i < st.fieldCount(); ++i)
        if (piene.size() > size_t(i) && piene[size_t(i)] && st.fieldDef(i).name != QLatin1String("ID")) {
            tenute.push_back(i);
            r.Colonne << st.fieldDef(i).name;
        }
    st.close();
    tr.commit();
    for (const auto& riga : tutte) {
        std::vector<QVariant> v;
        for (int i : tenute) v.push_back(riga[size_t(i)]);
        r.Valori.push_back(std::move(v));
    }
    return r;
}

// A print of the rows of `tabella` (our constant) that `condizione` (our
// text) selects, in the order of `ordine` (our text), read on a
// transaction of their own: their count and one hash of every value, to
// tell that a change to the work left the same rows. The columns `senza`
// names (a document's key, which differs from run to run) are left out.
inline QString ImprontaRighe(plat::Database& db, const QString& tabella, const QString& condizione, const QString& ordine,
                             const QStringList& senza = {})
{
    plat::Transaction tr(&db);
    tr.start();
    plat::Statement st(&db, &tr);
    st.setSql(QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY %3").arg(tabella, condizione, ordine));
    QCryptographicHash h(QCryptographicHash::Sha1);
    int righe = 0;
    for (st.execQuery(); !st.eof(); st.next(), ++righe)
        for (int i = 0; i < st.fieldCount(); ++i) {
            if (senza.contains(st.fieldDef(i).name)) continue;
            h.addData(st.fieldDef(i).name.toUtf8());
            h.addData(st.field(i).isNull() ? QByteArrayLiteral("\x01") : st.field(i).v.toString().toUtf8());
            h.addData(QByteArrayLiteral("\x00"));
        }
    st.close();
    tr.commit();
    return QStringLiteral("%1 %2 rows, %3").arg(tabella).arg(righe).arg(QString::fromLatin1(h.result().toHex().left(12)));
}

// A print of the rows an in-memory table holds (a rows editor's rows, not
// yet stored): its count and one hash of every column's name and value, row
// by row, to tell that a change to the work leaves the same rows.
inline QString ImprontaRighe(const plat::Dataset& t)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (int r = 0; r < t.recordCount(); ++r)
        for (int c = 0; c < t.fieldCount(); ++c) {
            const QVariant v = t.rowValue(r, c);
            h.addData(t.fieldDef(c).name.toUtf8());
            h.addData(v.isNull() ? QByteArrayLiteral("\x01") : v.toString().toUtf8());
            h.addData(QByteArrayLiteral("\x00"));
        }
    return QStringLiteral("%1 rows, %2").arg(t.recordCount()).arg(QString::fromLatin1(h.result().toHex().left(12)));
}

// A print of what a grid shows: its column titles and every cell's text,
// row by row, hashed, with the count of rows; to tell that a change to the
// work leaves the same rows on screen.
inline QString ImprontaGriglia(const QAbstractItemModel& m)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (int c = 0; c < m.columnCount(); ++c) h.addData(m.headerData(c, Qt::Horizontal).toString().toUtf8() + '\x01');
    for (int r = 0; r < m.rowCount(); ++r)
        for (int c = 0; c < m.columnCount(); ++c) h.addData(m.index(r, c).data().toString().toUtf8() + '\x00');
    return QStringLiteral("%1 rows, %2").arg(m.rowCount()).arg(QString::fromLatin1(h.result().toHex().left(12)));
}

// One run of the floor of writing `righe` into `tabella` (our constant):
// one prepared INSERT of their columns, the ID from `generatore` (ours) and
// `segno` (a column, ours) set to -1 so that `pulizia` finds them, in one
// transaction; `pulizia` then takes the rows away outside the measure. Its
// milliseconds.
inline double RiscritturaPreparata(plat::Database& db, const QString& tabella, const QString& generatore,
                                   const RigheScritte& righe, const QString& segno,
                                   const std::function<void()>& pulizia)
{
    QStringList segnaposti;
    for (int i = 0; i < righe.Colonne.size(); ++i) segnaposti << QStringLiteral(":P%1").arg(i);
    const int posSegno = int(righe.Colonne.indexOf(segno));
    plat::Transaction tr(&db);
    tr.start();
    QElapsedTimer t;
    t.start();
    plat::Statement st(&db, &tr);
    st.setSql(QStringLiteral("INSERT INTO %1 (ID, %2) VALUES (GEN_ID(%3, 1), %4)")
                  .arg(tabella, righe.Colonne.join(QStringLiteral(", ")), generatore,
                       segnaposti.join(QStringLiteral(", "))));
    st.prepare();
    for (const auto& riga : righe.Valori) {
        for (int i = 0; i < int(riga.size()); ++i)
            st.setParamAt(i, i == posSegno ? QVariant(-1) : riga[size_t(i)]);
        st.execQuery();
        st.close();
    }
    tr.commit();
    const double ms = millisecondi(t);
    pulizia();
    return ms;
}

// One run of the floor of a rows store: the `righe` rows of the document
// `id` in `tabella` (our constant) deleted and written again by one
// prepared INSERT (ART1, 2 at 10,5, "Riga numero" and the row's number, the
// row's note), in one transaction. Its milliseconds.
inline double RiscritturaRighe(plat::Database& db, const QString& tabella, qint64 id, int righe)
{
    plat::Transaction tr(&db);
    tr.start();
    QElapsedTimer t;
    t.start();
    plat::Statement st(&db, &tr);
    st.setSql(QStringLiteral("DELETE FROM %1 WHERE CODICEDOCUMENTO = :ID").arg(tabella));
    st.setParam(QStringLiteral("ID"), id);
    st.execQuery();
    st.close();
    st.setSql(QStringLiteral("INSERT INTO %1 (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, QUANTITAINCIFRE, "
                             "PREZZOUNITARIO, IMPORTO, CODIVA, NOTE) VALUES (:ID, :N, 'ART1', :D, 'PZ', 2, 10.5, 21, 22, "
                             "'Nota della riga')")
                  .arg(tabella));
    st.prepare();
    for (int n = 1; n <= righe; ++n) {
        st.setParam(QStringLiteral("ID"), id);
        st.setParam(QStringLiteral("N"), n);
        st.setParam(QStringLiteral("D"), QStringLiteral("Riga numero %1").arg(n));
        st.execQuery();
        st.close();
    }
    tr.commit();
    return millisecondi(t);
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
    using ArchivioNote::rigaOrdine;
    using ArchivioNote::ordineFornitore;
    using ArchivioNote::ordiniFornitori;
    using ArchivioNote::sql;
    using ArchivioNote::utente;
    using ArchivioNote::val;
    // The receipt tables, the receipt line CO1 with its type CO1V, the
    // user's current receipt line.
    void preparaCorrispettivi()
    {
        warf::Schema s;
        warf::DichiaraSchemaCorrisp(s);
        inst.applyCompanySchema(s);
        sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC) VALUES ('CO1', 'CORR', 'CO1V', 6)"));
        sql(QStringLiteral("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, ATTIVO) "
                           "VALUES ('CO1V', 'CO1', 'Corrispettivo', 'C', '1')"));
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaCorrisp"), QStringLiteral("CO1"));
    }
    // The picking tables and the user's current note line DDT1.
    void preparaNotePicking()
    {
        warf::Schema s;
        warf::DichiaraSchemaPicking(s);
        inst.applyCompanySchema(s);
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaDDT"), QStringLiteral("DDT1"));
    }
    // A note of `righe` rows, one article each (A00001, A00002, ...) of 2
    // pieces, with `notaRiga` in the rows' notes (none when empty); its ID.
    qint64 notaConRighe(int righe, const QString& numero, const QString& notaRiga = QString())
    {
        const qint64 id = nota(false, numero);
        sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                           "INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, "
                           "QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA, NOTE) VALUES (%2, :I, 'A' || LPAD(:I, 5, '0'), "
                           "'Riga ' || :I, 'PZ', 2, 1, 2, 22, %3); I = I + 1; END END")
                .arg(righe)
                .arg(id)
                .arg(notaRiga.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + notaRiga + QLatin1Char('\'')));
        return id;
    }
    // `colli` cartons of the note on line DDT1: IDs and progressives 1, 2,
    // ..., codes PK1, PK2, ..., carton barcodes CT00001, CT00002, ...
    void cartoniNota(qint64 id, int colli)
    {
        sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                           "INSERT INTO PKLISTCOLLI (ID, CODICE, LINEADOC, IDDOC, PROGINCOLLIDOC, SERIALE2CARTONE) VALUES "
                           "(:I, 'PK' || :I, 'DDT1', %2, :I, 'CT' || LPAD(:I, 5, '0')); I = I + 1; END END")
                .arg(colli)
                .arg(id));
    }
    // The invoice lines and types, the user's current sales line FT1.
    void preparaFatture()
    {
        lineeFatture();
        inst.setUserParameter(utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaFT"), QStringLiteral("FT1"));
    }
    // The invoices prepared, and customer 1000 on band 3 with `articoli`
    // articles B001, B002, ... (sold at 20) at their own net price
    // (10 + n/100) less 5 %, priced by the demo procedures. `perArticolo`
    // adds statements to the articles' loop (:I the article's number).
    void preparaFasce(int articoli, const QString& perArticolo = QString())
    {
        preparaFatture();
        {
            warf::Schema s;
            warf::DichiaraProcedurePrezziDimostrative(s);
            inst.applyCompanySchema(s);
        }
        impostazione(QStringLiteral("DocAbilitaFasce"), QStringLiteral("1"));
        sql(QStringLiteral("UPDATE CLIENTI SET TIPOPREZZO = '3' WHERE CODICE = '1000'"));
        sql(QStringLiteral("INSERT INTO FASCESCDT (IDFASCIA, IDLISTINO, NRIGA) VALUES (3, 70, 1)"));
        sql(QStringLiteral("INSERT INTO LISTSCDTSCO (IDLISTSC, SCONTO1, SCONTO2, SCONTO3, PROVVIGIONE) VALUES (70, 5, 0, 0, 0)"));
        sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                           "INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA, PREZZOVENDITA) VALUES "
                           "(GEN_ID(IDANAMAGCOUNTER, 1), 'B' || LPAD(:I, 3, '0'), 'Articolo ' || :I, 'PZ', 22, 20); "
                           "INSERT INTO LISTSCDTNET (IDLISTSC, CODICEARTICOLO, ESTCODICE, PREZZO) VALUES "
                           "(70, 'B' || LPAD(:I, 3, '0'), '0', 10 + :I / 100.0); %2 I = I + 1; END END")
                .arg(articoli)
                .arg(perArticolo));
    }
};

// The code of the n-th article preparaFasce adds.
inline QString CodiceFascia(int n) { return QStringLiteral("B%1").arg(n, 3, 10, QLatin1Char('0')); }

// The documents module of the archive's user (its program folder set) on
// warehouse 1, opening 0.
struct ModuloFasce {
    warf::TTabXForm** slot;
    std::unique_ptr<warf::TDataModuleLert> dm;
    explicit ModuloFasce(Archivio& a) : slot(a.contesto(a.utente))
    {
        (*slot)->CartellaProgramma = a.inst.programFolder();
        dm = std::make_unique<warf::TDataModuleLert>(slot);
        dm->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
        dm->ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
    }
    // The `righe` decodings (DecodificaArticolo) and band calls
    // (PrezzoArticolo) of the module, for the pages they read.
    void decodifiche(int righe) const
    {
        const QString data = QStringLiteral("01/07/2024");
        for (int i = 1; i <= righe; ++i) {
            warf::TArticolo art;
            art.Codice = CodiceFascia(i);
            QString msg;
            dm->DecodificaArticolo(art, msg);
            dm->ModuloMagazzino->PrezzoArticolo(QStringLiteral("1000"), data, QStringLiteral("3"), QString(), art);
        }
    }
    // The floor of rows of those articles, one run: each article's columns
    // that a row takes (those the decoding copies) read by its code and its
    // band price for the rows' `quantita` by the band procedure, each
    // through one prepared statement, in one transaction. Its milliseconds.
    double pavimento(int righe, double quantita) const
    {
        plat::Database& db = (*slot)->IBDatabase1;
        plat::Transaction tr(&db);
        tr.start();
        QElapsedTimer t;
        t.start();
        plat::Statement articolo(&db, &tr), prezzo(&db, &tr);
        articolo.setSql(QStringLiteral("SELECT CODICE, ESTENSIONE, CODICE2, DESCRIZIONE1, DESCRIZIONE2, UDM, CODIVA, "
                                       "PREZZOLISTINOFORNITORE, SCONTO1, SCONTO2, SCONTO3, PREZZOACQUISTONETTO, "
                                       "PREZZOVENDITA, NOTE, STATUS FROM ANAMAG WHERE CODICE = :C"));
        articolo.prepare();
        prezzo.setSql(QStringLiteral("SELECT * FROM TROVAPREZZICONSCONTI(3, :C, '0', :Q, :D)"));
        prezzo.prepare();
        for (int i = 1; i <= righe; ++i) {
            articolo.setParam(QStringLiteral("C"), CodiceFascia(i));
            for (articolo.execQuery(); !articolo.eof(); articolo.next()) {
            }
            articolo.close();
            prezzo.setParam(QStringLiteral("C"), CodiceFascia(i));
            prezzo.setParam(QStringLiteral("D"), QDate(2024, 7, 1));
            prezzo.setParam(QStringLiteral("Q"), quantita);
            for (prezzo.execQuery(); !prezzo.eof(); prezzo.next()) {
            }
            prezzo.close();
        }
        tr.commit();
        return millisecondi(t);
    }
    // The rows frame on the module and the user's transaction, shown; the
    // function returned reads the rows of the document `id` anew, editable.
    template <class Frame>
    std::function<void()> apriRighe(Frame& frame, warf::TStatoEditor& stato, qint64 id) const
    {
        frame.ModuloDoc = dm.get();
        frame.Inizializza((*slot)->IBDatabase1, (*slot)->IBTransaction1, stato);
        frame.resize(1300, 400);
        frame.show();
        frame.activateWindow();
        QCoreApplication::processEvents();
        return [&frame, &stato, id, slot = slot] {
            (*slot)->IBTransaction1.restart();
            stato.CaricamentoRighe = true;
            frame.Carica(QString::number(id));
            stato.CaricamentoRighe = false;
            frame.AbilitaControlli(true);
            frame.ImpostaSolaLettura(false, QString());
        };
    }
};

// The engine's own statement of the document lock of `f` on document `id`
// (the check that no one else writes it), prepared once and run on a
// transaction like the lock's: the median milliseconds of `volte` runs.
inline double IstruzioneBlocco(warf::TEditorDocumento& f, qint64 id, int volte)
{
    plat::Database& db = *f.Transazione2.database();
    plat::Transaction tr(&db);
    tr.params = warf::ParametriVerificaBlocco();
    tr.start();
    plat::Statement st(&db, &tr);
    st.setSql(warf::TestoBloccoDocumento(f.Descrittore));
    st.prepare();
    const double ms = mediana(volte, [&] {
        tr.restart();
        QElapsedTimer t;
        t.start();
        st.setParam(QStringLiteral("ID"), id);
        st.execQuery();
        st.close();
        return millisecondi(t);
    });
    tr.rollback();
    return ms;
}

// With WARF_BENCH_SCHERMATE naming a folder, `w` as it shows now saved
// there as `nome`.png (nothing otherwise), for grabs compared between two
// builds.
inline void SalvaSchermata(QWidget& w, const char* nome)
{
    static const QString cartella = qEnvironmentVariable("WARF_BENCH_SCHERMATE");
    if (cartella.isEmpty()) return;
    QCoreApplication::processEvents();
    const QString file = cartella + QStringLiteral("/%1.png").arg(QLatin1String(nome));
    if (!w.grab().save(file)) std::fprintf(stderr, "  the grab could not be saved as %s\n", qPrintable(file));
}

// The outline of a rows grid `griglia` (shown) as a page of its own size
// holding it alone: what its bare copy makes (bench/FinestraNuda.h).
inline banco::Sagoma SagomaGriglia(const QAbstractItemView& griglia)
{
    banco::Sagoma g;
    banco::dettaglio::Calca(&griglia, g);
    g.Geometria.moveTopLeft(QPoint(0, 0));
    banco::Sagoma pagina;
    pagina.Geometria = QRect(QPoint(0, 0), griglia.size());
    pagina.Figli.push_back(g);
    return pagina;
}

// The least paint of a rows page that the work only paints again (its
// grid made and shown before its rows come): one paint of the page's own
// grid on screen right after a floor run's fetch, as the work paints right
// after its own fetch (never in a loop of paints, warm from the one
// before). Each floor run's paint is kept, and by counted iteration
// (banco::PerCorsa) for a bound taken iteration by iteration.
struct PitturaDopoLettura {
    std::vector<double> Tutte;   // every floor run's, in their order
    banco::PerCorsa Contate;     // the same, of the counted iterations
    // One paint of `griglia`, timed: false, with nothing kept, when its
    // viewport did not paint (a grid not on screen paints nothing, and a
    // bound with that paint would skip the rows' cells).
    bool Dipingi(QAbstractItemView& griglia)
    {
        QWidget* viewport = griglia.viewport();
        QElapsedTimer t;
        t.start();
        PrimoDisegno disegno(viewport, t);
        BANCO_CONTA_INIZIO();
        viewport->repaint();
        BANCO_CONTA_FINE("-pittura");
        const double ms = millisecondi(t);
        if (disegno.ms_ < 0) return false;
        Tutte.push_back(ms);
        Contate.Segna(ms);
        return true;
    }
    double Mediana() const { return banco::Mediana(Tutte); }
    // One floor run of an editor's rows page that the work shows again with
    // its rows (made and shown by the warm-up): the page's grid put on
    // screen as it stands, with the rows of the opening before (the
    // notebook's page turned alone, none of the window's own steps for it,
    // its show settled), then `lettura` (the fetch, timed: its milliseconds
    // returned), one paint of the grid, and the list again, outside the
    // time. `nome` fails when the grid did not hold the document's `righe`
    // rows or did not paint.
    double LetturaEPagina(banco::Banco& b, const char* nome, warf::TEditorDocumento& f, int righe,
                          const std::function<double()>& lettura)
    {
        auto pagina = [&](int n) {
            {
                const QSignalBlocker muto(f.NoteBook);
                f.NoteBook->setCurrentIndex(n);
            }
            QCoreApplication::processEvents();
        };
        pagina(warf::TEditorDocumento::PaginaTesto);
        const double ms = lettura();
        const QAbstractItemModel* m = f.GridTesto->model();
        b.Richiedi(nome, m && m->rowCount() == righe,
                   QStringLiteral("the page's grid held %1 rows of %2 at the floor's paint").arg(m ? m->rowCount() : 0).arg(righe));
        b.Richiedi(nome, Dipingi(*f.GridTesto), QStringLiteral("the page's grid did not paint after the floor's fetch"));
        pagina(warf::TEditorDocumento::PaginaLista);
        return ms;
    }
};

// The goal line of a rows page against the least it needs (RATIO
// `nome`_nuda): the fetch of its rows (`lettura`, the floor of its INFO
// line), the engine's statement of the document lock when the page takes
// one (`blocco`, IstruzioneBlocco; 0 when it takes none) and the paint of
// the same grid built bare (`griglia`, SagomaGriglia; `copia`, its time
// measured with the page's runs by a banco::CopiaAlternata of it with
// banco::Limite::DallaMostra): from its show for a
// page the work builds and shows with its rows; for a grid the work only
// paints again, made and shown before its rows come (`ridipinta`, its own
// one paint in milliseconds timed right after the floor's fetch in the
// figure's runs, PitturaDopoLettura, else negative), that paint, with the
// lock statement or without (a bare grid paints no faster than ours: its
// paint, once shown, is said for information). `lavoro` is the page's own
// time. With `conAvvio`, the fetch
// timed in the same runs from just before its transaction's start
// (PavimentoLettura), the bound takes that fetch: for a page whose own
// time starts a transaction, as the least work of its rows must. A bare
// grid that is not the page's, or never painted, fails the bench. With
// `corse`, the runs of the figure (Banco::Misure, the copy alternated with
// them), the line is the median of each iteration's own ratio, the page's
// time over its fetch, the lock statement and its paint from the same
// iteration (`ridipintePagine`, the page's grid's one paint by iteration,
// banco::PerCorsa, for a grid the work only paints again); the bound of the
// medians beside it on the error stream.
inline void RapportoRigheNude(banco::Banco& b, const char* nome, const banco::Sagoma& griglia,
                              const banco::TempoCopia& copia, double lettura, double blocco, double lavoro, double goal,
                              double ridipintaPagina = -1, double conAvvio = -1,
                              const banco::Banco::Esito* corse = nullptr,
                              const std::vector<double>& ridipintePagine = {})
{
    const QByteArray nuda = QByteArray(nome) + "_nuda";
    banco::DettaglioCelle(nuda.constData(), griglia);
    if (copia.Ms < 0 || griglia.Figli.empty())
        b.Fallito(nuda.constData(), QStringLiteral("no outline of the page's grid was taken"));
    if (!copia.Differenza.isEmpty())
        b.Fallito(nuda.constData(), QStringLiteral("the bare grid is not the page's: ") + copia.Differenza);
    if (!copia.Dipinte) b.Fallito(nuda.constData(), QStringLiteral("the bare grid was never painted"));
    if (copia.Corse < banco::Banco::Volte(1))
        b.Fallito(nuda.constData(), QStringLiteral("the bare grid ran in %1 of the page's runs").arg(copia.Corse));
    const banco::Sagoma& g = griglia.Figli.front();
    // For information: one paint of the bare grid once shown, as a page
    // already on screen paints again.
    double ridipinta = -1;
    {
        std::vector<QWidget*> viste, tutti;
        std::unique_ptr<QWidget> w(banco::dettaglio::Costruisci(griglia, nullptr, viste, tutti));
        w->show();
        QCoreApplication::processEvents();
        if (!viste.empty())
            ridipinta = mediana(5, [&] {
                QElapsedTimer t;
                t.start();
                viste.front()->repaint();
                return millisecondi(t);
            });
    }
    // A grid the work only paints again: the page's grid's one paint
    // timed right after the floor's fetch, as the work's paint comes right
    // after its own (the bare grid's once shown, timed in a loop of
    // paints, is for information: a bare grid paints no faster than ours).
    const bool giaMostrata = ridipintaPagina >= 0;
    const double pittura = !giaMostrata ? copia.Pittura : ridipintaPagina;
    if (conAvvio >= 0)
        banco::Banco::Dettaglio("%s: the fetch %.2f ms with its transaction's start, %.2f ms without (INFO); the bound "
                                "takes the first: the page starts a transaction inside its time",
                                nuda.constData(), conAvvio, lettura);
    const double fetch = conAvvio >= 0 ? conAvvio : lettura;
    const double limite = fetch + blocco + pittura;
    banco::Banco::Dettaglio("%s: least work: fetch %.2f ms + lock statement %.2f ms + paint %.2f ms = %.2f ms (the bare "
                            "grid of %dx%d, alternated with the work: made %.2f ms, from its show to painted %.2f ms, once "
                            "shown one paint %.2f ms%s)",
                            nuda.constData(), fetch, blocco, pittura, limite, g.Righe, g.Colonne, copia.Creazione,
                            copia.Pittura, ridipinta,
                            giaMostrata ? qPrintable(QStringLiteral("; the page's grid one paint %1 ms").arg(ridipintaPagina, 0, 'f', 2))
                                        : "");
    const QByteArray cosa = conAvvio >= 0 ? "the fetch of its INFO line timed from just before its transaction's start"
                                          : "the fetch of its INFO line";
    const QByteArray conBlocco = blocco > 0 ? ", the engine's statement of the document lock" : "";
    b.Pavimento(nuda.constData(),
                (cosa + conBlocco +
                 (giaMostrata ? " and one paint of the page's grid on screen right after the fetch, in the same runs "
                                "(the same grid built bare, bench/FinestraNuda.h, for information)"
                              : " and the paint of the same grid built bare, from its show (bench/FinestraNuda.h)") +
                 (corse ? ", each from the same iteration" : ""))
                    .constData());
    if (!corse) {
        b.Rapporto(nuda.constData(), lavoro, limite, goal);
        return;
    }
    std::vector<double> limiti = banco::Somma(conAvvio >= 0 ? corse->ConAvvio : corse->Pavimenti,
                                              giaMostrata ? ridipintePagine : copia.PitturaCorse);
    for (double& l : limiti) l += blocco;
    b.Rapporto(nuda.constData(), corse->Lavori, limiti, goal, limite);
}

// The median milliseconds of `volte` loads of the document `sid`'s header,
// rows and totals into a rows frame's text, without painting.
template <class Frame>
double TempoCaricaTesto(Frame& frame, warf::TStatoEditor& stato, const QString& sid, int volte)
{
    return mediana(volte, [&] {
        QElapsedTimer t;
        t.start();
        stato.CaricamentoRighe = true;
        frame.Testo()->CaricaTesto(sid);
        stato.CaricamentoRighe = false;
        return millisecondi(t);
    });
}

// The engine's next transaction number, read on a transaction of its own
// (one start).
inline qint64 ProssimaTransazione(plat::Database& db)
{
    plat::Transaction tr(&db);
    tr.start();
    plat::Statement st(&db, &tr);
    st.setSql(QStringLiteral("SELECT MON$NEXT_TRANSACTION FROM MON$DATABASE"));
    st.execQuery();
    const qint64 n = st.field(0).asInt64();
    st.close();
    tr.commit();
    return n;
}

// A rows frame's load of a document of `righe` rows (:ID `id`) to its grid
// painted, `volte` runs, beside `selezione` fetched (INFO `nome`) and beside
// that fetch and one paint of the same grid built bare and already on
// screen, as the frame's own grid is (`nome`_nuda, goal 1.5): for a frame
// that takes no lock. Each run checks the rows loaded. The bound's fetch is
// timed from just before its transaction's start for a frame whose load
// starts one (`avvia`), the plain fetch for one whose load reads on a
// transaction already open; the first counted run checks which it is.
template <class Frame>
banco::Banco::Esito RigheDipinteENude(banco::Banco& b, const char* nome, const char* pavimento, Frame& frame,
                                      warf::TStatoEditor& stato, QAbstractItemView& griglia, plat::Database& db,
                                      const QString& selezione, qint64 id, int righe, int volte,
                                      bool avvia = true)
{
    const QString sid = QString::number(id);
    banco::Sagoma sagoma;
    banco::CopiaAlternata copia(sagoma, banco::Limite::DallaMostra);
    PitturaDopoLettura pitture;    // each floor run's paint after its fetch
    int corse = 0;                 // the work's runs, the warm-up the first
    plat::Statement tenuta(&db, nullptr);
    tenuta.setSql(selezione);
    const banco::Banco::Esito e = b.Misure(
        nome, pavimento, volte,
        [&] {
            int lette = 0;
            double conAvvio = -1;
            // On a statement kept prepared across runs, as the frame keeps
            // its rows' own.
            BANCO_CONTA_INIZIO();
            const double ms = PavimentoLettura(db, selezione, id, 1, &lette, &conAvvio, &tenuta);
            BANCO_CONTA_FINE("-lettura");
            b.Richiedi(nome, lette == righe, QStringLiteral("the floor read %1 rows of the document's %2").arg(lette).arg(righe));
            banco::Banco::LetturaConAvvio(conAvvio);
            // One paint of the grid on screen right after the fetch.
            b.Richiedi(nome, pitture.Dipingi(griglia), QStringLiteral("the page's grid did not paint after the floor's fetch"));
            return ms;
        },
        [&] {
            // The first counted run, outside its time, counts the engine's
            // transactions started in it: the bound takes the fetch with its
            // start exactly when the load starts one.
            const bool conta = ++corse == 2;
            const qint64 prima = conta ? ProssimaTransazione(db) : 0;
            BANCO_CONTA_INIZIO();
            const double ms = CaricaEDipingi(frame, stato, griglia, sid);
            BANCO_CONTA_FINE("-lavoro");
            if (conta) {
                // The reading before is one start of its own.
                const qint64 avviate = ProssimaTransazione(db) - prima - 1;
                b.Richiedi(nome, (avviate > 0) == avvia,
                           QStringLiteral("the load started %1 transactions in its time: the bound's fetch must be "
                                          "timed %2 its transaction's start")
                               .arg(avviate)
                               .arg(avviate > 0 ? QStringLiteral("from") : QStringLiteral("without")));
            }
            sagoma = SagomaGriglia(griglia);
            return ms;
        },
        [&]() -> QString {
            const int n = frame.Righe().recordCount();
            return n == righe ? QString() : QStringLiteral("%1 rows loaded of %2").arg(n).arg(righe);
        },
        true, copia.Seguito());
    b.Informazione(nome, e);
    // With WARF_BENCH_SCHERMATE naming a folder, the loaded grid as it shows.
    SalvaSchermata(griglia, nome);
    // For information: the same paint in a loop of paints, each warm from
    // the one before.
    const double inCiclo = mediana(volte, [&] {
        QElapsedTimer t;
        t.start();
        griglia.viewport()->repaint();
        return millisecondi(t);
    });
    const double unaPittura = pitture.Mediana();
    banco::Banco::Dettaglio("%s_nuda: the page's grid one paint right after the floor's fetch %.2f ms (median of %d floor "
                            "runs), in a loop of paints %.2f ms",
                            nome, unaPittura, int(pitture.Tutte.size()), inCiclo);
    // A load that starts a transaction inside its time: the bound's fetch
    // is timed from just before its own start; one that reads on a
    // transaction open already: the plain fetch.
    if (!avvia)
        banco::Banco::Dettaglio("%s_nuda: the fetch %.2f ms without its transaction's start, %.2f ms with (INFO); the "
                                "bound takes the first: the load reads on a transaction open already and starts none "
                                "inside its time",
                                nome, e.Pavimento, e.PavimentoConAvvio);
    RapportoRigheNude(b, nome, sagoma, copia.Tempo(), e.Pavimento, 0, e.Lavoro, 1.5, unaPittura,
                      avvia ? e.PavimentoConAvvio : -1, &e, pitture.Contate.Valori());
    return e;
}

// The opening of an editor's list on a large archive: the floor (the list
// statement the window composed, its first page read on a fresh query of
// the same connection) and the time from creating the window (`crea`) to
// the first painted rows of its list grid, each the median of `volte` runs
// (at least five, alternated) after one warm-up opening. Aperta false when
// the list did not open or was never painted, or when an opening showed
// fewer rows on its first page than the warm-up (Difetto says which).
struct TempiLista {
    bool Aperta = false;
    QString Istruzione;
    std::vector<std::pair<QString, QVariant>> Parametri;   // the statement's values as the window bound them
    int Pagina = 0, Colonne = 0;   // the first page's rows, the grid's columns
    double Pavimento = 0, Apertura = 0, Costruzione = 0;
    // The floor's read timed from just before its transaction's start (the
    // opening starts its own inside its time), the same runs' median.
    double PavimentoConAvvio = 0;
    double Processore = 0;         // the main thread's processor time to the painted rows (median)
    int Widget = 0, Visibili = 0;  // the widgets the window made, and those shown, at its first paint
    banco::Sagoma Finestra;        // the widgets the last opening showed
    banco::TempoCopia Copia;       // their bare copy, run after each opening (banco::CopiaAlternata)
    // The floor's and the openings' runs by iteration, their medians above
    // (banco::FiguraFinestra takes them, the bound taken iteration by
    // iteration with Copia's runs).
    banco::Banco::Esito Corse;
    QString Difetto;               // why Aperta is false, when an opening showed less
};
// Where an editor's opening of document `id` on its rows page goes, each
// phase the median of `volte` runs, said on the error stream under
// `titolo`: the list reopened around the document (its close storing the
// grid's layout included), the lock as the opening takes it (the lock
// before let go outside the time), the engine's own lock statement
// prepared once on a transaction like the editor's, the rows into the
// frame (`righe`, the kind's own step) and one paint of the rows grid.
// The editor stands on the document's rows page afterwards, as an opening
// leaves it.
inline void FasiApertura(warf::TEditorDocumento& f, qint64 id, int volte, const char* titolo,
                         const std::function<void()>& righe)
{
    const QString sid = QString::number(id);
    auto tempo = [&](const std::function<void()>& prima, const std::function<void()>& passo) {
        return mediana(volte, [&] {
            if (prima) prima();
            QElapsedTimer t;
            t.start();
            passo();
            return millisecondi(t);
        });
    };
    const double lista = tempo({}, [&] { f.AggiornaLista(sid); });
    f.Stato.IdCorrente = sid;
    const double blocco = tempo([&] { f.RilasciaBlocco(); }, [&] { f.Blocca(); });
    f.RilasciaBlocco();
    const double motore = IstruzioneBlocco(f, id, volte);
    const double caricamento = tempo({}, [&] {
        f.Stato.CaricamentoRighe = true;
        righe();
        f.Stato.CaricamentoRighe = false;
    });
    f.VaiAlTesto();
    QWidget* viewport = f.GridTesto->viewport();
    const double pittura = tempo({}, [&] { viewport->repaint(); });
    banco::Banco::Dettaglio("%s: phases: list reopened %.2f ms, lock %.2f ms (the engine's own lock statement "
                            "%.2f ms), rows into the frame %.2f ms, one paint %.2f ms",
                            titolo, lista, blocco, motore, caricamento, pittura);
}

// One run of the floor of a list: its statement's first page read by a
// fresh query of `db` on a transaction of its own; its milliseconds.
// With `tenuta`, the page is read by that query instead, kept by the
// caller across runs (prepared at its first run, as a list keeps its own
// statement prepared from one reopening to the next), on its own
// transaction, started and committed outside the time. In `conAvvio`,
// when given, the same read timed from just before the transaction's
// start to the page's last row (the bound of a window line whose own time
// starts a transaction, as a list's opening does).
inline double PrimaPaginaLista(plat::Database& db, const TempiLista& lista, plat::Query* tenuta = nullptr,
                               double* conAvvio = nullptr)
{
    plat::Transaction propria(&db);
    plat::Transaction& tr = tenuta ? *tenuta->transaction() : propria;
    QElapsedTimer avvio;
    avvio.start();
    tr.start();
    std::optional<plat::Query> fresca;
    plat::Query& q = tenuta ? *tenuta : fresca.emplace(&db, &tr);
    q.setSql(lista.Istruzione);
    for (const auto& [nome, valore] : lista.Parametri) q.setParam(nome, valore);
    q.openFetch = lista.Pagina;
    QElapsedTimer t;
    t.start();
    BANCO_CONTA_INIZIO();
    q.open();
    for (int i = 1; i < lista.Pagina && !q.eof(); ++i) q.next();
    BANCO_CONTA_FINE("-pavimento-lista");
    const double ms = millisecondi(t);
    if (conAvvio) *conAvvio = millisecondi(avvio);
    q.close();
    tr.commit();
    return ms;
}
// The same statement read from the row whose ID is `id` on, as a list
// reopened at that row reads it (plat::Query::openAt's statement from the
// key on, platform/db/ListWindow.h), as many rows as the first page, by
// `lettura`, a query kept by the caller across runs: prepared at its first
// run and again only for another text, as the list keeps its own statement
// from the key on prepared from one reopening to the next. Its
// milliseconds, and in `primo` the ID of the first row read (0 for none);
// -1 when the statement is not one a list reads around a row. The query's
// transaction is started and committed outside the time.
inline double PaginaListaDa(plat::Query& lettura, const TempiLista& lista, qint64 id, qint64& primo)
{
    primo = 0;
    const std::optional<plat::ListWindowSql> w = plat::listWindowSql(lista.Istruzione);
    if (!w) return -1;
    plat::Transaction& tr = *lettura.transaction();
    tr.start();
    plat::Query& q = lettura;
    q.setSql(w->forward);
    for (const auto& [nome, valore] : lista.Parametri) q.setParam(nome, valore);
    q.setParam(QLatin1String(plat::kWindowKeyParam), id);
    q.openFetch = lista.Pagina;
    QElapsedTimer t;
    t.start();
    BANCO_CONTA_INIZIO();
    q.open();
    if (!q.eof()) primo = q.fieldByName(QStringLiteral("ID")).asInt64();
    for (int i = 1; i < lista.Pagina && !q.eof(); ++i) q.next();
    BANCO_CONTA_FINE("-lista");
    const double ms = millisecondi(t);
    q.close();
    tr.commit();
    return ms;
}
inline TempiLista MisuraAperturaLista(plat::Database& db, int volte, const std::function<warf::TEditorDocumento*()>& crea)
{
    TempiLista r;
    auto& parametri = r.Parametri;
    std::vector<double> costruzioni, processore;
    auto cpu = [] {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
    };
    auto apri = [&] {
        QElapsedTimer t;
        t.start();
        const double cpu0 = cpu();
        BANCO_CONTA_INIZIO();
        warf::TEditorDocumento* f = crea();
        costruzioni.push_back(millisecondi(t));
        PrimoDisegno disegno(f->GridLista->viewport(), t);
        disegno.AlDisegno = [&] {
            BANCO_CONTA_FINE("-finestra");
            processore.push_back(cpu() - cpu0);
        };
        f->resize(1200, 800);
        f->show();
        QElapsedTimer attesa;
        attesa.start();
        while (disegno.ms_ < 0 && attesa.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        r.Istruzione = f->QueryLista.sql();
        parametri.clear();
        for (const QString& p : f->QueryLista.paramNames()) parametri.emplace_back(p, f->QueryLista.param(p));
        // Every opening shows the page the first one showed.
        const int pagina = f->QueryLista.recordCount();
        if (disegno.ms_ >= 0 && (pagina <= 0 || (r.Pagina > 0 && pagina != r.Pagina)))
            r.Difetto = QStringLiteral("an opening showed %1 rows on its first page, the first %2").arg(pagina).arg(r.Pagina);
        if (r.Pagina <= 0) r.Pagina = pagina;
        r.Colonne = f->GridLista->model() ? f->GridLista->model()->columnCount() : f->QueryLista.fieldCount();
        r.Finestra = banco::CalcoFinestra(f);
        const QList<QWidget*> fatti = f->findChildren<QWidget*>();
        r.Widget = int(fatti.size());
        r.Visibili = int(std::count_if(fatti.begin(), fatti.end(), [](const QWidget* w) { return w->isVisible(); }));
        f->close();
        delete f;
        return disegno.ms_;
    };
    apri();   // warm-up: catalogue, settings, layout rows
    if (r.Istruzione.isEmpty()) return r;
    r.Aperta = true;
    // Each run of the floor counted as its own region (the opening's is
    // "-finestra", the bare copy's "-copia"), for the instruction counts.
    double conAvvio = -1;
    auto pavimento = [&] {
        BANCO_CONTA_INIZIO();
        const double ms = PrimaPaginaLista(db, r, nullptr, &conAvvio);
        BANCO_CONTA_FINE("-pavimento");
        return ms;
    };
    // The floor, the opening and the bare copy of the window it showed
    // alternated, the copy after the floor once more, untimed, as the
    // opening comes after the floor (banco::CopiaAlternata).
    banco::CopiaAlternata copia(r.Finestra);
    copia.Corsa(pavimento, false);
    costruzioni.clear();
    processore.clear();
    std::vector<double> pavimenti, avvii, aperture;
    for (int i = 0; i < std::max(5, volte); ++i) {
        pavimenti.push_back(pavimento());
        avvii.push_back(conAvvio);
        aperture.push_back(apri());
        if (aperture.back() < 0 || !r.Difetto.isEmpty()) {
            if (!r.Difetto.isEmpty()) banco::Banco::Dettaglio("%s", qPrintable(r.Difetto));
            r.Aperta = false;
            return r;
        }
        copia.Corsa(pavimento, true);
    }
    r.Copia = copia.Tempo();
    r.Corse.Pavimenti = pavimenti;
    r.Corse.Lavori = aperture;
    r.Corse.ConAvvio = avvii;
    r.Corse.Appaiato = banco::MedianaAppaiata(aperture, pavimenti);
    std::sort(pavimenti.begin(), pavimenti.end());
    std::sort(aperture.begin(), aperture.end());
    r.Pavimento = pavimenti[pavimenti.size() / 2];
    r.PavimentoConAvvio = banco::Mediana(avvii);
    r.Apertura = aperture[aperture.size() / 2];
    r.Corse.Pavimento = r.Pavimento;
    r.Corse.Lavoro = r.Apertura;
    r.Corse.PavimentoConAvvio = r.PavimentoConAvvio;
    std::sort(costruzioni.begin(), costruzioni.end());
    r.Costruzione = costruzioni[costruzioni.size() / 2];
    if (!processore.empty()) {
        std::sort(processore.begin(), processore.end());
        r.Processore = processore[processore.size() / 2];
    }
    return r;
}

} // namespace misure_documenti

namespace misure_documenti {

// A print layout listing a document's rows, written as `nome` (".LST"
// included) in the installation's report folder: what the print library
// needs to make a document's PDF. False when it cannot be written.
inline bool ModelloRighe(Archivio& a, const QString& nome, const QString& titolo,
                         const std::vector<plat::report::LayoutColumn>& colonne)
{
    QDir().mkpath(a.inst.programFolder() + QStringLiteral("Report"));
    plat::report::ReportLayout l;
    l.title = titolo;
    l.columns = colonne;
    return l.save(a.inst.programFolder() + QStringLiteral("Report/") + nome);
}

// Rows and runs of a benchmark's command line ("[rows] [runs]"), with the
// defaults given.
inline std::pair<int, int> RigheEVolte(int argc, char** argv, int righe, int volte)
{
    return {argc > 1 ? std::max(1, atoi(argv[1])) : righe, argc > 2 ? std::max(1, atoi(argv[2])) : volte};
}

// A transport note of the archive (number `numero`) with `righe` rows of
// ART1 (2 at 10,5, the row's note filled); its ID.
inline qint64 NotaConRighe(Archivio& a, int righe, const QString& numero = QStringLiteral("1"))
{
    const qint64 id = a.nota(false, numero);
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO RIGHEDDT (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, "
                         "QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA, NOTE) VALUES (%2, :I, 'ART1', "
                         "'Riga numero ' || :I, 'PZ', 2, 10.5, 21, 22, 'Nota della riga'); I = I + 1; END END")
              .arg(righe)
              .arg(id));
    return id;
}

// `righe` rows of ART1 (2 at 10,5, "Riga numero" and the row's number)
// added to the invoice `id` of the archive.
inline void RigheFatturaNumerate(Archivio& a, qint64 id, int righe)
{
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, QUANTITA, "
                         "PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (%2, :I, 'ART1', 'Riga numero ' || :I, 'PZ', 2, "
                         "10.5, 21, 22); I = I + 1; END END")
              .arg(righe)
              .arg(id));
}

// ---- large documents processed by the batch runner

// The statement that adds `righe` articles B1, B2, ... (PZ, VAT 22).
inline QString ArticoliNumerati(int righe)
{
    return QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                          "INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), "
                          "'B' || :I, 'Articolo ' || :I, 'PZ', 22); I = I + 1; END END")
        .arg(righe);
}

// The statement that adds `righe` rows to the document `id` of
// `tabellaRighe` (our constant), one per article B1, B2, ...: 2 at 10,5
// less 10 %, VAT 22.
inline QString RigheNumerate(const QString& tabellaRighe, qint64 id, int righe)
{
    return QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                          "INSERT INTO %3 (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, "
                          "PREZZOUNITARIO, SCONTO, IMPORTO, CODIVA) VALUES (%2, :I, 'B' || :I, 'Riga ' || :I, 2, 10.5, "
                          "10, 18.9, 22); I = I + 1; END END")
        .arg(righe)
        .arg(id)
        .arg(tabellaRighe);
}

// The batch runner's phases of each measured run; stampa prints their medians.
struct FasiMisurate {
    std::vector<double> avvio, lettura, lavoro, ricalcolo, conferma;
    void aggiungi()
    {
        const auto& f = warf::TElaborazioneBatch::UltimeFasi();
        avvio.push_back(f.avvio);
        lettura.push_back(std::max(0.0, f.lettura));
        lavoro.push_back(f.lavoro);
        ricalcolo.push_back(f.ricalcolo);
        conferma.push_back(f.conferma);
    }
    static double mediana(std::vector<double> v)
    {
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
    void stampa() const
    {
        std::fprintf(stderr, "  phases: opening %.1f ms, reads %.1f ms, writes %.1f ms, recalculation %.1f ms, commit %.1f ms\n",
                    mediana(avvio), mediana(lettura), mediana(lavoro), mediana(ricalcolo), mediana(conferma));
    }
};

// The figure `nome` of a processing job beside `pavimento`, alternated on
// the harness: each run of `esegui` (the phases into `fasi`) is checked by
// `verifica` and then undone by `annulla`, both outside the time; then
// `raccogli` (none when empty) collects what the undo left. A goal of
// SoloInformazione prints the INFO line: a floor below what the result
// needs, beside the figure that holds the goal.
inline constexpr double SoloInformazione = 0;
inline void FiguraElaborazione(banco::Banco& b, const char* nome, double goal, const char* floor, int volte,
                               FasiMisurate& fasi, const std::function<double()>& pavimento,
                               const std::function<bool()>& esegui, const std::function<QString()>& verifica,
                               const std::function<bool()>& annulla, const std::function<void()>& raccogli = {})
{
    QString mancante;
    const auto figura = [&](auto&&... resto) {
        if (goal == SoloInformazione) b.Informazione(nome, floor, resto...);
        else b.Figura(nome, goal, floor, resto...);
    };
    figura(volte, pavimento,
             [&] {
                 QElapsedTimer t;
                 t.start();
                 const bool ok = esegui();
                 const double ms = millisecondi(t);
                 fasi.aggiungi();
                 mancante = ok ? verifica() : QStringLiteral("the job reported a failure");
                 if (!annulla() && mancante.isEmpty()) mancante = QStringLiteral("the job could not be undone");
                 if (raccogli) raccogli();
                 return ms;
             },
             [&] { return mancante; });
}

// Beside the figure `nome` of a processing job, the figure `nome`_scritture
// against the least writes of its result: one run outside every time,
// counted by the engine (the rows it inserted, updated and deleted in each
// table, and a digest of the rows it wrote, on the error stream), checked
// by `verifica`, undone and collected; then those writes made again by
// prepared statements in one commit (banco::PavimentoCatena), alternated
// with the job as FiguraElaborazione does, the floor's leftovers collected
// outside its time.
//
// With `oltre`, the goal stands beside those writes and the least work the
// job needs on top of them (`oltre.Misura`, timed apart in the same runs):
// the writes' line is then kept for information and the goal's is named
// `nome`_scritture`oltre.Suffisso`.
struct OltreLeScritture {
    const char* Suffisso = nullptr;
    const char* Descrizione = nullptr;
    std::function<double()> Misura;
};
inline void FiguraScrittureElaborazione(banco::Banco& b, const char* nome, double goal, plat::Database& db, int volte,
                                        const std::function<bool()>& esegui, const std::function<QString()>& verifica,
                                        const std::function<bool()>& annulla, const std::function<void()>& raccogli,
                                        const OltreLeScritture& oltre = {})
{
    const QByteArray figura = QByteArray(nome) + "_scritture";
    const banco::Impronta prima = banco::LeggiImpronta(db);
    const bool ok = esegui();
    const banco::Impronta scritte = banco::Differenza(banco::LeggiImpronta(db), prima);
    const QString somma = banco::SommaScritture(db, scritte, prima.Transazioni);
    const QString mancante = ok ? verifica() : QStringLiteral("the job reported a failure");
    if (!mancante.isEmpty()) b.Fallito(figura.constData(), mancante);
    // The floor copies the rows this run wrote: made before the undo.
    QStringList tabelle;
    for (const auto& [t, r] : scritte.Tabelle) tabelle << t;
    std::vector<banco::PavimentoCatena::Archivio> archivi;
    if (scritte.Attacchi > 0) archivi.push_back({&db, scritte.Attacchi});
    banco::PavimentoCatena pavimento(db, scritte, {tabelle}, archivi);
    if (!annulla()) b.Fallito(figura.constData(), QStringLiteral("the job could not be undone"));
    raccogli();
    if (const QString manca = pavimento.Controlla(); !manca.isEmpty()) b.Fallito(figura.constData(), manca);
    banco::Banco::Dettaglio("%s: one run made %lld transactions and wrote rows digested %s; the database's pages "
                            "read %lld, written %lld, fetched %lld (about: the counting's own reads included)",
                            nome, static_cast<long long>(scritte.Transazioni), qPrintable(somma),
                            static_cast<long long>(scritte.PagineLette), static_cast<long long>(scritte.PagineScritte),
                            static_cast<long long>(scritte.PagineAccedute));
    const QByteArray descrizione = QStringLiteral("the rows the job writes, as the engine counts them, written again by "
                                                  "prepared statements in one commit: %1")
                                       .arg(pavimento.Descrizione())
                                       .toUtf8();
    FasiMisurate fasi;
    if (!oltre.Misura) {
        FiguraElaborazione(b, figura.constData(), goal, descrizione.constData(), volte, fasi,
                           [&] {
                               const double ms = pavimento.Esegui();
                               raccogli();
                               return ms;
                           },
                           esegui, verifica, annulla, raccogli);
        return;
    }
    // One set of runs: the writes and what the job needs beyond them timed
    // apart, the writes alone for the INFO line, both for the goal.
    banco::PerCorsa scrittureContate;   // the writes alone, by counted iteration
    const QByteArray conOltre = figura + oltre.Suffisso;
    const QByteArray descrizioneOltre = descrizione + "; " + oltre.Descrizione;
    QString mancanza;
    const banco::Banco::Esito e = b.Misure(
        conOltre.constData(), descrizioneOltre.constData(), volte,
        [&] {
            const double ms = pavimento.Esegui();
            raccogli();
            scrittureContate.Segna(ms);
            return ms + oltre.Misura();
        },
        [&] {
            QElapsedTimer t;
            t.start();
            const bool ok = esegui();
            const double ms = millisecondi(t);
            mancanza = ok ? verifica() : QStringLiteral("the job reported a failure");
            if (!annulla() && mancanza.isEmpty()) mancanza = QStringLiteral("the job could not be undone");
            raccogli();
            return ms;
        },
        [&] { return mancanza; });
    b.Pavimento(figura.constData(), descrizione.constData());
    b.Informazione(figura.constData(), e.Lavori, scrittureContate.Valori());
    b.Rapporto(conOltre.constData(), e, goal);
}

// The steps of an editor's closing of the rows timed one by one: from its
// making, each step of `editor.PassiChiusura` adds its milliseconds to the
// run in course; Nuova starts a run, Stampa says each step's median over
// the runs. The steps timed are the editor's own: a window that makes its
// rows page when first needed puts its own steps in place of the standard
// ones then, so the page is made first (as the closing itself makes it).
struct FasiChiusura {
    std::vector<QString> Nomi;
    std::vector<std::vector<double>> Tempi;   // by step, one per run
    explicit FasiChiusura(warf::TEditorDocumento& editor)
    {
        editor.CostruisciPagina(warf::TEditorDocumento::PaginaTesto);
        for (size_t i = 0; i < editor.PassiChiusura.size(); ++i) {
            warf::TPassoChiusura& p = editor.PassiChiusura[i];
            Nomi.push_back(p.Nome);
            if (!p.Esegui) continue;
            p.Esegui = [this, i, esegui = p.Esegui] {
                QElapsedTimer t;
                t.start();
                const bool ok = esegui();
                if (!Tempi[i].empty()) Tempi[i].back() += millisecondi(t);
                return ok;
            };
        }
        Tempi.resize(Nomi.size());
    }
    void Nuova()
    {
        for (auto& t : Tempi) t.push_back(0);
    }
    void Stampa() const
    {
        for (size_t i = 0; i < Nomi.size(); ++i)
            if (!Tempi[i].empty())
                banco::Banco::Dettaglio("step %-22s %6.2f ms", qPrintable(Nomi[i]), banco::Mediana(Tempi[i]));
    }
};

} // namespace misure_documenti
