// The fillers of a supplier order's print session. The standard layout:
// one header row per page, the order's rows over the pages with their
// second unit, supplier code, location, pallets and correlated customer
// order, then the blank rows of the last page. The second layout: the same
// header, one line per article with its size slots, the anomalies told
// once at the end.
#include <QCheckBox>
#include <QDate>
#include <QHash>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <optional>
#include <map>
#include <set>

#include "documents/core/correlazioni/CorrelazOrdF.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/print/PagineStampa.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/RZynGrid.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "printing/core/InserimentoStampa.h"
#include "printing/core/LetturaStampa.h"
#include "printing/core/ValoriStampa.h"
#include "printing/orders/StOrdCForm.h"
#include "printing/orders/StOrdFForm.h"
#include "printing/orders/TabelleStampaOrdF.h"
#include "printing/orders/TaglieOrdF.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// A missing or null column comes back as an empty string, so callers can test isEmpty() alone.
QString testo(const QVariantMap& m, const char* n) { return m.value(QString::fromLatin1(n)).toString().trimmed(); }

// Turns the straight quote into "´" by hand, for text that is then written with ImpostaComeLetto,
// which is the mode that keeps quotes as they are.
QString conApici(QString s) { return s.replace(QLatin1Char('\''), QChar(0x00B4)); }

// Exact, case-sensitive match on the column name. scriviTestate relies on it to leave out the
// header values a table has no column for.
bool haColonna(const TableDecl& t, const char* nome)
{
    for (const ColumnDecl& c : t.columns)
        if (c.name == QLatin1String(nome)) return true;
    return false;
}

// Call it from inside a catch block: std::current_exception() is null once no exception is being
// handled, and the text would be lost.
QString testoErrore() { return plat::exceptionText(std::current_exception()); }

const QString kRiversamento = QStringLiteral("Errore interno durante il riversamento dei dati nella  tabella temporanea di stampa");

// A header value and how it is written: as it is, with quotes made "´",
// or as read (quotes kept).
enum class TScrittura { TalQuale, Testo, ComeLetto };
struct TValoreTestata {
    QVariant Valore;
    TScrittura Modo;
};
using TTestataOrdF = std::map<QString, TValoreTestata>;

} // namespace

// The header values of both layouts, by column; each layout writes those
// its table has.
static TTestataOrdF testataOrdF(TStOrdFForm& f, TDataModuleLert* dm, const QVariantMap& t)
{
    // Nothing is written to the print tables here. The values are gathered in a map first, so a
    // caller can add or replace entries (TOTALEDAPAGARE, STAGIONE and so on) before scriviTestate
    // writes them.
    TTabXForm* ctx = f.Contesto();
    TTestataOrdF v;
    // Keyed by column name, so a second call for the same column replaces the first value and its
    // mode.
    auto metti = [&](const char* col, const QVariant& valore, TScrittura m) { v[QString::fromLatin1(col)] = {valore, m}; };
    for (const char* c : {"DATADOCUMENTO", "DATAINIZIOTRASP", "PESO", "COLLI", "SPESETRASPORTO", "SPESEIMBALLO", "FATTURATO",
                          "STAMPATO", "SCARICATO", "STATOCONTOTERZI", "GENERARENOTEESENZIONE", "DECORRENZAPAGAMENTO", "CODICEBANCA",
                          "CAMBIO", "MOSTRAINVALUTA", "TOTALEIMPONIBILE", "DATACONSEGNA", "SETTIMANACONSEGNA", "INFO1", "INFO2"})
        metti(c, t.value(QString::fromLatin1(c)), TScrittura::Testo);
    // These codes keep their quotes. A code altered on the way to the print table would no longer
    // equal the one in the archives.
    for (const char* c : {"NDOCUMENTO", "CODICECLIENTE", "CODICEINTESTATARIOFATT"})
        metti(c, t.value(QString::fromLatin1(c)), TScrittura::ComeLetto);
    for (const char* c : {"RAGSOCDEST", "INDIRIZZODEST", "CAPDEST", "CITTADEST", "PROVINCIADEST", "NAZIONEDEST", "ORAINIZIOTRASP",
                          "TRASPORTOACURA", "ASPETTOBENI", "TIPODOCUMENTO", "BANCA", "CODICEBANCAABI", "CODICESPORTELLOCAB",
                          "NCONTOCORRENTE", "CODICEIBAN"})
        metti(c, t.value(QString::fromLatin1(c)), TScrittura::Testo);
    // The source column has another name here: the order's NOTE goes into the header's NOTE1.
    metti("NOTE1", t.value(QStringLiteral("NOTE")), TScrittura::Testo);
    // Each pair gives the print column first and the column of the header query it is read from
    // second.
    for (const auto& [col, src] : DescrizioniTestataStampa("DESCRIZIONEVETTORE"))
        metti(col, t.value(QString::fromLatin1(src)), TScrittura::Testo);
    metti("DESCRIZIONEPAGAMENTO", DescrizionePagamentoStampa(dm, t), TScrittura::Testo);
    // The supplier.
    const QVariantMap fo = testo(t, "CODICECLIENTE").isEmpty()
                               ? QVariantMap()
                               : LeggiRiga(ctx, QStringLiteral("SELECT * FROM FORNITO WHERE CODICE = :C"),
                                           {{QStringLiteral("C"), testo(t, "CODICECLIENTE")}});
    // With no supplier code, or a code not found in FORNITO, fo is empty and value() gives invalid
    // variants, so the supplier's columns get no data and the header is written all the same.
    for (const char* c : {"PI", "CF", "RAGSOC", "CAP", "CITTA", "PROVINCIA", "NAZIONE", "FAX"})
        metti(c, fo.value(QString::fromLatin1(c)), TScrittura::Testo);
    // The address is composed by a function, so the empty case is tested apart: without a supplier
    // the column gets a null rather than a composed string.
    metti("INDIRIZZO", fo.isEmpty() ? QVariant() : QVariant(IndirizzoConCivico(fo)), TScrittura::Testo);
    // The check boxes travel to the report as the numbers 1 and 0 on the header row. The rows
    // themselves are filled the same way whichever boxes are ticked.
    metti("METTIPREZZI", f.CheckMettiPrezzi->isChecked() ? 1 : 0, TScrittura::TalQuale);
    metti("NASCONDIINTESTAZIONE", f.CheckNascondiIntestazione->isChecked() ? 1 : 0, TScrittura::TalQuale);
    metti("METTIUBICAZIONI", f.CheckMettiUbicazioni->isChecked() ? 1 : 0, TScrittura::TalQuale);
    metti("NASCONDICODICE", f.CheckNascondiCodice->isChecked() ? 1 : 0, TScrittura::TalQuale);
    metti("NASCONDICODICE2", f.CheckNascondiCodice2->isChecked() ? 1 : 0, TScrittura::TalQuale);
    return v;
}

// One header row per page with the values the table has.
static void scriviTestate(TSessioneStampa& s, const TableDecl& tabella, int pagine, const TTestataOrdF& v)
{
    TInserimentoStampa ins(s, tabella);
    // The header is repeated in full on every page, with NPAGINA as the one value that changes.
    // With 3 pages there are three rows, numbered 1, 2 and 3, under the same session code.
    for (int p = 1; p <= pagine; ++p) {
        ins.ImpostaTalQuale(QStringLiteral("CODICESESSIONE"), s.Codice());
        ins.ImpostaTalQuale(QStringLiteral("NPAGINA"), p);
        for (const auto& [col, val] : v) {
            // This test lets one map serve both layouts: a column missing from the table is passed
            // over here instead of ending up in the INSERT. A misspelled column name is therefore
            // dropped silently, without an error.
            if (!haColonna(tabella, col.toLatin1().constData())) continue;
            switch (val.Modo) {
            case TScrittura::TalQuale: ins.ImpostaTalQuale(col, val.Valore); break;
            case TScrittura::Testo: ins.Imposta(col, val.Valore); break;
            case TScrittura::ComeLetto: ins.ImpostaComeLetto(col, val.Valore); break;
            }
        }
        ins.Esegui();
    }
}

// Fills the standard layout in a fixed order: session, page count, header rows, order rows, blank
// rows, confirmation. A database error while writing shows a message, cancels the session and
// returns false. The session code goes on each inserted row, which is why the session comes first,
// and the blank rows come last because they continue from where the row cursor stopped.
bool TStOrdFForm::PopolaTabelleStd()
{
    TTabXForm* ctx = Contesto();
    TDataModuleLert* dm = ModuloDocumenti();
    const qint64 id = IdDocumento.toLongLong();
    // Zero or a negative setting falls back to 25 rows. The same R goes to the page count and to
    // the row cursor, and the two must agree or rows would land on pages without a header.
    const int R = RighePerPagina > 0 ? RighePerPagina : 25;

    // F1. The session, its code first.
    TSessioneStampa& s = NuovaSessione(TEliminazioneSessione::UnaTransazione);
    // Cancelling may fail too, for instance when the connection is gone. That second error is
    // swallowed so the caller still gets a plain false after the message already shown.
    auto fallito = [&] {
        try { s.Annulla(); } catch (const std::exception&) {}
        return false;
    };

    // F2. Pages and filler rows.
    const TPagineDocumento pg = PagineDocumento(ctx, QStringLiteral("RIGHEORDF"), id, R);
    const int pagine = pg.pagine, riempimento = pg.riempimento;

    // F3.-F6. The header, the same on every page.
    const QVariantMap t = LeggiTestataStampa(ctx, QStringLiteral("ORDF"), id);
    const QString fornitore = testo(t, "CODICECLIENTE");
    TTestataOrdF valori = testataOrdF(*this, dm, t);
    // Added after the common values because the second layout does not compute this total. It is a
    // number and goes in without text treatment.
    valori[QStringLiteral("TOTALEDAPAGARE")] = {double(dm->CalcolaTotaleDaPagareOrdF(IdDocumento)), TScrittura::TalQuale};
    valori[QStringLiteral("FILEQRCODE")] = {FileQRCode, TScrittura::ComeLetto};
    try {
        scriviTestate(s, TabellaStOrdFTestate(), pagine, valori);
    } catch (const std::exception&) {
        Errore(kRiversamento + QLatin1Char('\n') + testoErrore());
        return fallito();
    }

    // R1. The rows with their rate, the stock's location and the article.
    const bool ubicazioniRiga = ctx->ValoreTabX(QStringLiteral("GestioneUbicazioni"), false).trimmed() == QLatin1String("1");
    const bool codiceRiga = ctx->ValoreTabX(QStringLiteral("ModalitaStCod2OrdF"), false).trimmed() == QLatin1String("1");
    const bool pallet = dm->ValoreTabX(QStringLiteral("AbilitaTagBrivon"), false).trimmed() == QLatin1String("1");
    const bool correlazioni = ctx->ValoreTabX(QStringLiteral("AbilitaCorrelazioniOrdFor"), false).trimmed() == QLatin1String("1");
    // The chosen expression is used twice, in the column list and in the ORDER BY for sorting by
    // location, so the rows are sorted by the same location that is printed.
    const QString ubicazione = ubicazioniRiga ? QStringLiteral("A.UBICAZIONE") : QStringLiteral("C.UBICAZIONE");
    const int ordine = RadioOrdinamento->itemIndex();
    // The warehouse and opening tests sit in the ON clause on purpose: in the WHERE they would
    // drop the rows of articles with no stock record. COALESCE makes a null extension equal to an
    // empty one, since NULL = NULL does not match in SQL. The R_ aliases keep joined columns apart
    // from those of A.*, which has its own NOTE and ALIQUOTA-like names. Sorting adds NRIGA as the
    // last key, so equal articles or locations keep the order's sequence.
    const QString sqlRighe =
        QStringLiteral("SELECT A.*, B.ALIQUOTA AS R_ALIQUOTA, %1 AS R_UBICAZIONE, D.NOTE AS R_NOTEARTICOLO, E.INFO7 AS R_INFO7 "
                       "FROM RIGHEORDF A LEFT JOIN CODIVA B ON A.CODIVA = B.CODICE "
                       "LEFT JOIN PROGMAG C ON A.CODICEARTICOLO = C.CODICE AND COALESCE(A.ESTENSIONECODICE,'') = "
                       "COALESCE(C.ESTENSIONE,'') AND C.MAGAZZINO = :MAG AND C.IDAPERTURA = :APE "
                       "LEFT JOIN ANAMAG D ON A.CODICEARTICOLO = D.CODICE AND COALESCE(A.ESTENSIONECODICE,'') = "
                       "COALESCE(D.ESTENSIONE,'') LEFT JOIN ANAMAG2 E ON D.ID = E.ID "
                       "WHERE A.CODICEDOCUMENTO = :ID ORDER BY %2")
            .arg(ubicazione, ordine == 1   ? QStringLiteral("A.CODICEARTICOLO, A.NRIGA")
                             : ordine == 2 ? ubicazione + QStringLiteral(", A.NRIGA")
                                           : QStringLiteral("A.NRIGA"));
    // Declared outside the try because ScriviRigheBianche goes on from its position after the rows
    // are written.
    TCursoreRighe cursore(R);
    QStringList illeggibili;
    try {
        TInserimentoStampa ins(s, TabellaStOrdFRighe());
        // An already open transaction is reused; starting it again would be an error.
        if (!ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.start();
        // R4. The supplier's code from the price list valid today, one
        // statement for rows with an extension and one for rows without.
        const bool listino = !codiceRiga && !fornitore.isEmpty() && ctx->IBDatabase2.connected();
        std::unique_ptr<plat::Statement> conEst, senzaEst;
        if (listino) {
            if (!ctx->IBTransaction2.inTransaction()) ctx->IBTransaction2.start();
            // Two texts are needed because "ESTENSIONE = :E" does not match a null. The start day
            // is included and the end day is not: on 10 March a price starting 10 March counts,
            // one ending 10 March no longer does, and missing dates set no limit. "ID + 0" sorts
            // on an expression, which keeps Firebird from walking the ID index for the sort.
            const QString base = QStringLiteral(
                "SELECT FIRST 1 CODICEART2 FROM LISTINO WHERE CODICEFORN = :F AND CODICE = :C AND %1 AND "
                "(DATAINIZIOVALIDITA IS NULL OR DATAINIZIOVALIDITA <= :OGGI) AND "
                "(DATAFINEVALIDITA IS NULL OR DATAFINEVALIDITA > :OGGI) ORDER BY ID + 0");
            conEst = std::make_unique<plat::Statement>(&ctx->IBDatabase2, &ctx->IBTransaction2);
            conEst->setSql(base.arg(QStringLiteral("ESTENSIONE = :E")));
            senzaEst = std::make_unique<plat::Statement>(&ctx->IBDatabase2, &ctx->IBTransaction2);
            senzaEst->setSql(base.arg(QStringLiteral("ESTENSIONE IS NULL")));
        }
        // R7. The customer orders the rows' serials are bound to.
        QHash<QString, QString> correlati;
        if (correlazioni) {
            TCorrelazOrdFLoader loader;
            loader.Database = &ctx->IBDatabase1;
            correlati = loader.CaricaRifOrdiniCorrelati(id);
        }
        // Read once before the loop, so a print that runs across midnight uses one date for all
        // its rows.
        const QDate oggi = QDate::currentDate();

        plat::Statement righe(&ctx->IBDatabase1, &ctx->IBTransaction1);
        righe.setSql(sqlRighe);
        righe.setParam(QStringLiteral("ID"), id);
        righe.setParam(QStringLiteral("MAG"), dm->ModuloMagazzino->MagazzinoCorrente.toLongLong());
        righe.setParam(QStringLiteral("APE"), dm->ModuloMagazzino->IDAperturaCorrente.toLongLong());
        righe.execQuery();
        // Reads the fields of the row the statement currently stands on, so one object made before
        // the loop serves all the rows.
        TCampiRiga f(righe);
        for (; !righe.eof(); righe.next()) {
            // R2. Past the rows of a page, the next page.
            const auto [pagina, riga] = cursore.Prossima();
            ins.ImpostaTalQuale(QStringLiteral("CODICESESSIONE"), s.Codice());
            ins.ImpostaTalQuale(QStringLiteral("NPAGINA"), pagina);
            ins.ImpostaTalQuale(QStringLiteral("NRIGA"), riga);
            for (const char* c : {"CODICEARTICOLO", "ESTENSIONECODICE", "NUMERATA", "SCONTO", "SCONTO2", "SCONTO3", "CODIVA",
                                  "PERCPROVVIGIONE", "AGENTE", "SERIALE", "DATASCADENZA"})
                ins.Imposta(QString::fromLatin1(c), f(c));
            // The decimal comma becomes a point: "12,5" is stored as "12.5".
            ins.ImpostaComeLetto(QStringLiteral("QUANTITAINLETTERE"),
                                 f("QUANTITAINLETTERE").toString().replace(QLatin1Char(','), QLatin1Char('.')));
            ins.Imposta(QStringLiteral("DESCRIZIONE"), DescrizioneRigaStampa(QVariant(), f("DESCRIZIONE")));
            ins.Imposta(QStringLiteral("ALIQUOTA"), f("R_ALIQUOTA"));
            // The note has two uses: it is printed as it is in NOTE4, and SecondaUnitaOrdF looks
            // in it for the second unit.
            const QString note = f("NOTE").toString();
            ins.Imposta(QStringLiteral("NOTE4"), note);
            // R3. The second unit.
            const TSecondaUnitaOrdF u = SecondaUnitaOrdF(note, f("UDM"), f("QUANTITAINCIFRE"), f("PREZZOUNITARIO"), f("IMPORTO"),
                                                         NumeroStampa(f("SCONTO")), NumeroStampa(f("SCONTO2")),
                                                         NumeroStampa(f("SCONTO3")));
            // NRIGA is the number in the order, the one the user can look up, and not the position
            // on the printed page.
            if (u.QuantitaIllegibile) illeggibili << f("NRIGA").toString();
            ins.Imposta(QStringLiteral("UDM"), u.Udm);
            ins.Imposta(QStringLiteral("QUANTITAINCIFRE"), u.Quantita);
            ins.Imposta(QStringLiteral("PREZZOUNITARIO"), u.Prezzo);
            ins.Imposta(QStringLiteral("IMPORTO"), u.Importo);
            // R4. The supplier's code.
            const QString articolo = f("CODICEARTICOLO").toString().trimmed();
            if (codiceRiga) {
                ins.Imposta(QStringLiteral("CODICEARTICOLOCLIFOR"), f("CODICEARTICOLOCLIFOR"));
            } else if (listino && !articolo.isEmpty()) {
                const QString est = f("ESTENSIONECODICE").toString().trimmed();
                // The test on est here and the one on the E parameter must stay alike: senzaEst
                // has no :E in its text.
                plat::Statement& l = est.isEmpty() ? *senzaEst : *conEst;
                l.setParam(QStringLiteral("F"), fornitore);
                l.setParam(QStringLiteral("C"), articolo);
                if (!est.isEmpty()) l.setParam(QStringLiteral("E"), est);
                l.setParam(QStringLiteral("OGGI"), oggi);
                l.execQuery();
                // An article not in the price list leaves the column unset for this row. The
                // statement is closed before the next row runs it again with other parameters.
                if (!l.eof()) ins.Imposta(QStringLiteral("CODICEARTICOLOCLIFOR"), l.fieldByName(QStringLiteral("CODICEART2")).v);
                l.close();
            }
            // R5.-R7. Location, pallets, correlated customer order.
            ins.Imposta(QStringLiteral("UBICAZIONE"), f("R_UBICAZIONE"));
            ins.Imposta(QStringLiteral("DATACONSEGNA_R"), f("DATACONSEGNA"));
            // The pallets are worked out from the row's own QUANTITAINCIFRE, not from the
            // second-unit quantity printed above. No result is written as a null, which differs
            // from zero pallets.
            const std::optional<double> np = NumeroPallet(pallet, f("R_NOTEARTICOLO").toString(), NumeroStampa(f("QUANTITAINCIFRE")),
                                                          TQuantitaPallet::ArrotondataAlPari);
            ins.ImpostaTalQuale(QStringLiteral("NUMEROPALLET"), np ? QVariant(*np) : QVariant());
            ins.ImpostaComeLetto(QStringLiteral("INFO7"), f("R_INFO7"));
            // The trimmed serial is the key into the map loaded before the loop. A serial bound to
            // no customer order gives an empty string, and the column is then left out.
            const QString seriale = f("SERIALE").toString().trimmed();
            if (correlazioni && !seriale.isEmpty()) {
                const QString c = conApici(correlati.value(seriale));
                if (!c.isEmpty()) ins.ImpostaComeLetto(QStringLiteral("RAGSOCCLICORRELATO"), c);
            }
            ins.Esegui();
        }
        righe.close();
    } catch (const std::exception&) {
        Errore(kRiversamento);
        return fallito();
    }

    // R9. The blank rows of the last page.
    try {
        // Must follow the row loop: the cursor passed in holds the last page and row used, and the
        // filler count comes from the same page calculation as the headers.
        ScriviRigheBianche(s, TabellaStOrdFRighe(), cursore, riempimento);
    } catch (const std::exception&) {
        Errore(QStringLiteral("Errore interno durante il riversamento dei dati nella tabella temporanea di stampa"));
        return fallito();
    }

    // R10. Everything the report library reads, committed.
    if (!ConfermaSessioneStampa(s)) return false;
    // Unreadable second-unit quantities are a warning, not a failure: the session is already
    // confirmed and the print goes on. The row numbers are listed in one message instead of one
    // per row.
    if (!illeggibili.isEmpty())
        Avviso(QStringLiteral("Attenzione: quantità della seconda unità di misura non leggibile nelle righe ") +
               illeggibili.join(QStringLiteral(", ")) +
               QStringLiteral(": per queste righe sono stampati quantità e importo della riga. Verificare le note della riga."));
    return true;
}

// Fills the second layout, where several order rows become one line with size slots. It first
// reads rows and article variants into memory, then derives season, page count, header, grouped
// lines and sizes from them, so the later steps need no further query on the rows. Writing follows
// the same pattern as the standard layout: an error while inserting cancels the session and
// returns false. Problems with sizes are collected along the way and do not stop the print.
bool TStOrdFForm::PopolaTabelleModo2()
{
    TTabXForm* ctx = Contesto();
    TDataModuleLert* dm = ModuloDocumenti();
    const qint64 id = IdDocumento.toLongLong();
    const int R = RighePerPagina > 0 ? RighePerPagina : 25;

    // M1. The session.
    TSessioneStampa& s = NuovaSessione(TEliminazioneSessione::UnaTransazione);
    auto fallito = [&] {
        try { s.Annulla(); } catch (const std::exception&) {}
        return false;
    };

    // The order's rows and the variants of its articles, each read once:
    // the season, the pages, the lines and their sizes come from them.
    if (!ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.start();
    // The values stay variants so a null can be told from an empty text or a zero; the steps below
    // test code, extension and quantity for null.
    struct TRigaLetta {
        QVariant Codice, Estensione, Descrizione, Quantita;
    };
    std::vector<TRigaLetta> lette;
    {
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        st.setSql(QStringLiteral("SELECT CODICEARTICOLO, ESTENSIONECODICE, DESCRIZIONE, QUANTITAINCIFRE FROM RIGHEORDF "
                                 "WHERE CODICEDOCUMENTO = :ID ORDER BY NRIGA"));
        st.setParam(QStringLiteral("ID"), id);
        // Fields are taken by position, so this list must keep the order of the SELECT. The sort
        // by NRIGA matters too, because the season is taken from the first suitable row.
        for (st.execQuery(); !st.eof(); st.next()) lette.push_back({st.field(0).v, st.field(1).v, st.field(2).v, st.field(3).v});
        st.close();
    }
    // A variant: its operative set and what the line prints of it.
    struct TVariante {
        QString Set;
        QVariant Descrizione2, CodicePrecedente, Classe1, Classe2;
    };
    QHash<std::pair<QString, QString>, TVariante> varianti;      // by code and extension ("" for none)
    std::map<QString, std::set<QString>> insiemi;                // the sets of a code's variants
    {
        plat::Statement st(&ctx->IBDatabase1, &ctx->IBTransaction1);
        // DISTINCT keeps an article that stands on several rows from being read several times. The
        // join is on the code alone, so all its variants come back, also those not ordered, and
        // they all count when the sets of a code are compared. Fields 5 and 6 are the descriptions
        // of the two classifications, in this order.
        st.setSql(QStringLiteral(
            "SELECT A.CODICE, A.ESTENSIONE, A.CLASSIFICAZIONE5, A.DESCRIZIONE2, A.CODICEPRECEDENTE, C1.DESCRIZIONE1, "
            "C2.DESCRIZIONE1 FROM ANAMAG A JOIN (SELECT DISTINCT CODICEARTICOLO FROM RIGHEORDF WHERE CODICEDOCUMENTO = :ID) R "
            "ON A.CODICE = R.CODICEARTICOLO LEFT JOIN CLASSIFICAZIONE1 C1 ON A.CLASSIFICAZIONE1 = C1.DESCRIZIONE "
            "LEFT JOIN CLASSIFICAZIONE2 C2 ON A.CLASSIFICAZIONE2 = C2.DESCRIZIONE"));
        st.setParam(QStringLiteral("ID"), id);
        for (st.execQuery(); !st.eof(); st.next()) {
            const QString codice = st.field(0).asString();
            const QString set = st.field(2).asString().trimmed();
            // A variant without a set adds the empty string, which counts as a value of its own. A
            // code with one variant in set A and one without a set therefore has two entries, not
            // one.
            insiemi[codice].insert(set);
            varianti[{codice, st.field(1).v.isNull() ? QString() : st.field(1).asString()}] =
                TVariante{set, st.field(3).v, st.field(4).v, st.field(5).v, st.field(6).v};
        }
        st.close();
    }
    // Gives null when the article archive has no such code and extension. The pointer leads into
    // the hash, so varianti must not be changed after this point.
    auto variante = [&](const TRigaLetta& r) -> const TVariante* {
        const auto it = varianti.constFind({r.Codice.toString(), r.Estensione.isNull() ? QString() : r.Estensione.toString()});
        return it == varianti.constEnd() ? nullptr : &*it;
    };

    // M2. The season: of the first row whose variant (with an extension) has one.
    QString stagione;
    for (const TRigaLetta& r : lette) {
        // Rows without an extension are passed over here, even if their article has a
        // classification.
        const TVariante* v = r.Estensione.isNull() ? nullptr : variante(r);
        if (v && !v->Classe2.isNull()) {
            stagione = v->Classe2.toString().trimmed();
            break;
        }
    }
    // M3. Pages: one line per article code (rows without one count once).
    std::set<QString> codici;
    bool senzaCodice = false;
    for (const TRigaLetta& r : lette) {
        if (r.Codice.isNull()) senzaCodice = true;
        else codici.insert(r.Codice.toString());
    }
    const int pagine = PagineStampa(int(codici.size()) + (senzaCodice ? 1 : 0), R);

    // M4. The header.
    const QVariantMap t = LeggiTestataStampa(ctx, QStringLiteral("ORDF"), id, QStringLiteral(", LI.MAGAZZINOCOLLEGATO AS D_MAGAZZINO"),
                                             QStringLiteral(" LEFT JOIN LINEE LI ON LI.NOME = A.LINEA"));
    TTestataOrdF valori = testataOrdF(*this, dm, t);
    valori[QStringLiteral("STAGIONE")] = {stagione, TScrittura::Testo};
    valori[QStringLiteral("MAGAZZINO")] = {t.value(QStringLiteral("D_MAGAZZINO")), TScrittura::Testo};
    try {
        scriviTestate(s, TabellaStOrdF2Testate(), pagine, valori);
    } catch (const std::exception&) {
        Errore(QStringLiteral("Errore interno durante il riversamento dei dati nella tabella temporanea di stampa") +
               QLatin1Char('\n') + testoErrore());
        return fallito();
    }

    // M5. The lines: the rows grouped by code, description and what the
    // line prints of the variant, in article-code order; each article's
    // rows for its sizes.
    struct TLinea {
        QString Codice;
        QVariant Descrizione, Descrizione2, CodicePrecedente, Classe1, Classe2;
        double Totale = 0;
        bool ConTotale = false;
    };
    // Found by hash, then put in the key's order.
    QHash<QStringList, size_t> dove;
    std::vector<std::pair<QStringList, TLinea>> linee;
    QHash<QString, std::vector<TRigaTagliaOrdF>> taglie;
    // A null becomes a marker character, so that a null and an empty description make two
    // different keys and so two lines.
    auto testoDi = [](const QVariant& v) { return v.isNull() ? QStringLiteral("\x01") : v.toString(); };
    for (const TRigaLetta& r : lette) {
        if (r.Codice.isNull()) continue;
        const QString codice = r.Codice.toString();
        taglie[codice].push_back({r.Estensione.toString(), NumeroStampa(r.Quantita)});
        // A row whose variant is not found uses an empty one: its line is still made, with nothing
        // in the variant's columns.
        const TVariante* v = variante(r);
        const TVariante vuota;
        const TVariante& a = v ? *v : vuota;
        // Two rows share a line when all six parts agree. For example, one code in extensions 38
        // and 39 with equal descriptions and classes gives a single line, while a changed
        // description on one of the rows gives a second.
        const QStringList chiave{codice, testoDi(r.Descrizione), testoDi(a.Descrizione2), testoDi(a.CodicePrecedente),
                                 testoDi(a.Classe1), testoDi(a.Classe2)};
        auto posto = dove.constFind(chiave);
        if (posto == dove.constEnd()) {
            posto = dove.insert(chiave, linee.size());
            linee.emplace_back(chiave, TLinea{codice, r.Descrizione, a.Descrizione2, a.CodicePrecedente, a.Classe1, a.Classe2});
        }
        // Taken after the possible emplace_back, which may move the elements and would leave an
        // earlier reference dangling.
        TLinea& l = linee[*posto].second;
        // ConTotale records that at least one row had a quantity. It separates a total of 0 from
        // no total: quantities 3, null and 2 give 5, while all nulls leave the total blank.
        if (!r.Quantita.isNull()) {
            l.Totale += NumeroStampa(r.Quantita);
            l.ConTotale = true;
        }
    }

    // The code is the first element of the key, so lines come out by code, then by description and
    // the other parts. The keys are all different, hence the order does not depend on the hash.
    std::sort(linee.begin(), linee.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    // M8.-M9. The sizes of a set, read once per set; a size that is no
    // number makes the set unusable.
    plat::Statement setTaglie(&ctx->IBDatabase1, &ctx->IBTransaction1);
    setTaglie.setSql(QStringLiteral("SELECT DESCRIZIONE1, DESCRIZIONE2 FROM TAGLIEOPERATIVE WHERE CODICE = :S ORDER BY NRIGA"));
    std::map<QString, std::optional<std::vector<TTagliaOperativa>>> setLetti;
    // The result is kept for bad sets as well, so a faulty set used by many articles is read once.
    // The returned reference stays valid while more sets are added, because std::map does not move
    // its elements.
    auto taglieDelSet = [&](const QString& set) -> const std::optional<std::vector<TTagliaOperativa>>& {
        auto it = setLetti.find(set);
        if (it != setLetti.end()) return it->second;
        std::vector<TTagliaOperativa> v;
        bool buono = true;
        setTaglie.setParam(QStringLiteral("S"), set);
        for (setTaglie.execQuery(); !setTaglie.eof(); setTaglie.next()) {
            bool ok = false;
            // Going through a number evens out the spelling: " 038" and "38" both become "38". A
            // value such as "M" or an empty one clears ok and, with it, the whole set. A set with
            // no rows at all is not an error and gives an empty list.
            const int valore = setTaglie.field(1).asString().trimmed().toInt(&ok);
            buono = buono && ok;
            v.push_back({QString::number(valore), setTaglie.field(0).asString()});
        }
        setTaglie.close();
        return setLetti[set] = buono ? std::optional(v) : std::nullopt;
    };

    // M6.-M13. One line per group, paged, with its slots.
    std::vector<std::pair<QString, QString>> anomalie;
    TCursoreRighe cursore(R);
    try {
        TInserimentoStampa ins(s, TabellaStOrdF2Righe());
        for (const auto& [chiave, l] : linee) {
            // An article absent from the archive gets an empty set here; neither branch below
            // applies, and the grid is composed without a set name or sizes.
            const std::set<QString>& valoriSet = insiemi[l.Codice];
            QString elenco;
            std::vector<TTagliaOperativa> taglieSet;
            // Variants in different sets have no common list of sizes, so none is read. The names,
            // sorted and joined as in "A,B", go to the grid function with an empty list.
            if (valoriSet.size() > 1) {
                elenco = QStringList(valoriSet.begin(), valoriSet.end()).join(QLatin1Char(','));
            } else if (valoriSet.size() == 1 && !valoriSet.begin()->isEmpty()) {
                elenco = *valoriSet.begin();
                // An unusable set is noted once for each line that needs it, and the line is still
                // composed with an empty size list.
                const auto& letto = taglieDelSet(elenco);
                if (letto) taglieSet = *letto;
                else anomalie.emplace_back(l.Codice, QStringLiteral("Controllare la configurazione della taglia operativa \"") +
                                                         elenco + QLatin1Char('"'));
            }
            const TGrigliaOrdF g = ComponiGrigliaOrdF(taglie[l.Codice], elenco, taglieSet);
            // The grid function reports its own problems as texts; the article code is added here
            // so that the final message can tell which article they concern.
            for (const QString& a : g.Anomalie) anomalie.emplace_back(l.Codice, a);

            const auto [pagina, riga] = cursore.Prossima();
            ins.ImpostaTalQuale(QStringLiteral("CODICESESSIONE"), s.Codice());
            ins.ImpostaTalQuale(QStringLiteral("NPAGINA"), pagina);
            ins.ImpostaTalQuale(QStringLiteral("NRIGA"), riga);
            ins.Imposta(QStringLiteral("CODICEARTICOLO"), l.Codice);
            ins.Imposta(QStringLiteral("DESCRIZIONE"), DescrizioneRigaStampa(QVariant(), l.Descrizione));
            ins.Imposta(QStringLiteral("DESCRIZIONE2"), l.Descrizione2);
            ins.Imposta(QStringLiteral("CLASSIFICAZIONE1"), l.Classe1);
            ins.Imposta(QStringLiteral("CLASSIFICAZIONE2"), l.Classe2);
            ins.Imposta(QStringLiteral("CODICEPRECEDENTE"), l.CodicePrecedente);
            // Slots go to numbered columns with two digits, stopping at 24: k = 0 writes TAGLIA01
            // and T01, k = 11 writes TAGLIA12 and T12.
            for (size_t k = 0; k < g.Slot.size() && k < 24; ++k) {
                const QString nn = QStringLiteral("%1").arg(int(k) + 1, 2, 10, QLatin1Char('0'));
                const TSlotStampaOrdF& sl = g.Slot[k];
                // Label and pieces are tested apart, so a size with no pieces still shows its
                // label. The second test asks whether a value is present, not whether it is
                // nonzero: a present 0 is written as "0".
                if (!sl.Etichetta.isEmpty()) ins.ImpostaComeLetto(QStringLiteral("TAGLIA") + nn, sl.Etichetta);
                if (sl.Pezzi) ins.ImpostaTalQuale(QStringLiteral("T") + nn, QString::number(*sl.Pezzi));
            }
            ins.ImpostaTalQuale(QStringLiteral("TOTALEPEZZI"), l.ConTotale ? TestoTotalePezzi(l.Totale) : QString());
            ins.Esegui();
        }
    } catch (const std::exception&) {
        Errore(QStringLiteral("Errore interno durante il riversamento dei dati nella tabella temporanea di stampa") +
               QLatin1Char('\n') + testoErrore());
        return fallito();
    }

    // M14. Committed; the anomalies told once.
    if (!ConfermaSessioneStampa(s)) return false;
    // Shown after the confirmation, in one message for all the articles; the function still
    // returns true because the lines have been written.
    if (!anomalie.empty()) Avviso(TestoAnomalieTaglie(anomalie));
    return true;
}

} // namespace warf
