// The filler of a retail receipt's print session: one header row per page
// with the receipt, its customer and its invoice holder, the rows spread
// over the pages, the blank rows that fill the last page, and the amounts
// made VAT-inclusive when the company prints them so.
#include <QCheckBox>
#include <map>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/print/PagineStampa.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "printing/core/InserimentoStampa.h"
#include "printing/core/LetturaStampa.h"
#include "printing/core/ValoriStampa.h"
#include "printing/receipts/StCorrispForm.h"
#include "printing/receipts/TabelleStampaCorr.h"

namespace warf {

namespace {

// A field missing from the map and a NULL both give an empty string, so callers can pass the
// result on without checking it.
QString testo(const QVariantMap& m, const char* n) { return m.value(QString::fromLatin1(n)).toString().trimmed(); }

// Replaces the plain apostrophe with the acute accent U+00B4, one character for one, so the length
// does not change. The argument is a copy and the caller's text stays as it was.
QString conApici(QString s) { return s.replace(QLatin1Char('\''), QChar(0x00B4)); }

// Shown when writing the headers or the rows fails; the next text is for the VAT-inclusive update
// alone, so the message tells which stage stopped.
const QString kRiversamento = QStringLiteral("Errore interno durante il riversamento dei dati nella  tabella temporanea di stampa");
const QString kPopolamento = QStringLiteral("Errore interno durante il popolamento della  tabella di appoggio per la stampa");

} // namespace

// Builds the query for the receipt's rows; both ID and CLIENTE must be set before it runs. The
// left joins keep rows whose VAT code or article is unknown, with NULL in the R_ columns. A NULL
// extension matches an empty one through the COALESCE on both sides, and the order by NRIGA
// decides on which page a row falls.
QString IstruzioneRigheStampaCorr()
{
    return QStringLiteral("SELECT A.*, B.ALIQUOTA AS R_ALIQUOTA, E.INFO7 AS R_INFO7, ") +
           SottoqueryDescrizioneCliente(QStringLiteral("A.CODICEARTICOLO"), QStringLiteral("A.ESTENSIONECODICE"),
                                        QStringLiteral(":CLIENTE")) +
           QStringLiteral(" AS R_DESCRCLIENTE FROM RCORRISP A LEFT JOIN CODIVA B ON A.CODIVA = B.CODICE "
                          "LEFT JOIN ANAMAG D ON ") +
           ChiaveComeCoalesce(QStringLiteral("D.CODICE"), QStringLiteral("COALESCE(A.CODICEARTICOLO, '')")) +
           QStringLiteral(" AND COALESCE(A.ESTENSIONECODICE,'') = COALESCE(D.ESTENSIONE,'') "
                          "LEFT JOIN ANAMAG2 E ON D.ID = E.ID WHERE A.CODICEDOCUMENTO = :ID ORDER BY A.NRIGA");
}

// Fills one new session in a fixed order: headers, rows, blank rows, then the VAT update, and
// commits only at the end. A failure while writing shows a message, rolls the session back and
// returns false, so the report library does not find a half-filled one.
bool TStCorrispForm::PopolaTabelle()
{
    TTabXForm* ctx = Contesto();
    TDataModuleLert* dm = ModuloDocumenti();
    const qint64 id = IdDocumento.toLongLong();
    // A rows-per-page field left empty or at 0 prints 25 rows a page.
    const int R = RighePerPagina > 0 ? RighePerPagina : 25;

    // 1.-2. Vehicles, the session and its code.
    const bool veicoli = ctx->ValoreTabX(QStringLiteral("AbilitaGestioneVeicoli"), false).trimmed() == QLatin1String("1");
    TSessioneStampa& s = NuovaSessione(TEliminazioneSessione::UnaTransazione);
    // Common exit for a failed step. An exception from the rollback itself is swallowed because
    // the user has already been told of the first failure, and the false lets callers return it
    // directly.
    auto fallito = [&] {
        try { s.Annulla(); } catch (const std::exception&) {}
        return false;
    };

    // 3. Pages and filler rows.
    const TPagineDocumento pg = PagineDocumento(ctx, QStringLiteral("RCORRISP"), id, R);
    const int pagine = pg.pagine, riempimento = pg.riempimento;

    // 4. The header with the descriptions of its codes; the parties apart.
    const QVariantMap t = LeggiTestataStampa(
        ctx, QStringLiteral("CORRISP"), id,
        veicoli ? QStringLiteral(", V.MARCA AS D_MARCA, V.MODELLO AS D_MODELLO, V.TARGA AS D_TARGA") : QString(),
        veicoli ? QStringLiteral(" LEFT JOIN VEICOLI V ON V.CODICEVEICOLO = A.CODICEVEICOLO") : QString());
    const QString codiceCliente = testo(t, "CODICECLIENTE");
    // First the receipt's customer, then the invoice holder. An empty map means that none was
    // found, and the matching header columns are then not set.
    const QVariantMap b = LeggiClienteStampa(ctx, codiceCliente);
    const QVariantMap m = LeggiClienteStampa(ctx, testo(t, "CODICEINTESTATARIOFATT"));
    const QVariant pagamento = DescrizionePagamentoStampa(dm, t);

    try {
        TInserimentoStampa ins(s, TabellaStCorrTestate());
        // Each page gets a full copy of the header, identical except for NPAGINA, because the rows
        // are tied to their header by session and page.
        for (int p = 1; p <= pagine; ++p) {
            ins.ImpostaTalQuale(QStringLiteral("CODICESESSIONE"), s.Codice());
            ins.ImpostaTalQuale(QStringLiteral("NPAGINA"), p);
            for (const char* c : {"DATADOCUMENTO", "DATAINIZIOTRASP", "PESO", "COLLI", "SPESETRASPORTO", "SPESEIMBALLO",
                                  "FATTURATO", "STAMPATO", "SCARICATO", "STATOCONTOTERZI", "GENERARENOTEESENZIONE",
                                  "DECORRENZAPAGAMENTO", "CODICEBANCA", "CAMBIO", "MOSTRAINVALUTA", "TOTALEIMPONIBILE",
                                  "TOTALEIVATO", "INFO1", "INFO2", "DATACARICO", "COSTIDELCORRIERE", "DATAFATTURA", "RIFNUMWEB"})
                ins.ImpostaComeLetto(QString::fromLatin1(c), t.value(QString::fromLatin1(c)));
            for (const char* c : {"NDOCUMENTO", "CODICECLIENTE", "CODICEINTESTATARIOFATT"})
                ins.ImpostaComeLetto(QString::fromLatin1(c), t.value(QString::fromLatin1(c)));
            for (const char* c : {"ORAINIZIOTRASP", "TRASPORTOACURA", "ASPETTOBENI", "TIPODOCUMENTO", "BANCA", "CODICEBANCAABI",
                                  "CODICESPORTELLOCAB", "NCONTOCORRENTE", "NUMEROFATTURA"})
                ins.Imposta(QString::fromLatin1(c), t.value(QString::fromLatin1(c)));
            // The receipt's NOTE goes into a column with another name, so it cannot join the lists
            // above, which use one name for both source and target.
            ins.Imposta(QStringLiteral("NOTE1"), t.value(QStringLiteral("NOTE")));
            // The invoice holder's name and address; the receipt's own
            // destination is not printed.
            if (!m.isEmpty()) {
                ins.Imposta(QStringLiteral("RAGSOCDEST"), m.value(QStringLiteral("RAGSOC")));
                ins.Imposta(QStringLiteral("INDIRIZZODEST"), IndirizzoConCivico(m));
                for (const char* c : {"CAP", "CITTA", "PROVINCIA", "NAZIONE"})
                    ins.Imposta(QString::fromLatin1(c) + QStringLiteral("DEST"), m.value(QString::fromLatin1(c)));
            }
            if (!b.isEmpty()) {
                for (const char* c : {"PI", "CF", "RAGSOC", "CAP", "CITTA", "PROVINCIA", "NAZIONE", "FAX", "EMAIL"})
                    ins.Imposta(QString::fromLatin1(c), b.value(QString::fromLatin1(c)));
                ins.Imposta(QStringLiteral("INDIRIZZO"), IndirizzoConCivico(b));
            }
            // Each pair gives the print column first and then the name under which the header
            // query returned its description.
            for (const auto& [col, src] : DescrizioniTestataStampa())
                ins.Imposta(QString::fromLatin1(col), t.value(QString::fromLatin1(src)));
            ins.Imposta(QStringLiteral("PAGAMENTO"), pagamento);
            // Only the day is kept, with the time set to midnight. A missing or unreadable date
            // leaves the column unset and does not stop the print.
            const QDateTime web = t.value(QStringLiteral("RIFDATAWEB")).toDateTime();
            if (web.isValid()) ins.ImpostaTalQuale(QStringLiteral("RIFDATAWEB"), QDateTime(web.date(), QTime(0, 0)));
            ins.ImpostaTalQuale(QStringLiteral("METTIPREZZI"), CheckMettiPrezzi->isChecked() ? 1 : 0);
            ins.ImpostaTalQuale(QStringLiteral("NASCONDIINTESTAZIONE"), CheckNascondiIntestazione->isChecked() ? 1 : 0);
            if (veicoli) {
                for (const auto& [col, src] : {std::pair{"MARCAVEICOLO", "D_MARCA"}, std::pair{"MODELLOVEICOLO", "D_MODELLO"},
                                               std::pair{"TARGAVEICOLO", "D_TARGA"}})
                    ins.Imposta(QString::fromLatin1(col), t.value(QString::fromLatin1(src)));
                ins.ImpostaComeLetto(QStringLiteral("KMVEICOLO"), t.value(QStringLiteral("KM")));
            }
            ins.Esegui();
        }
    } catch (const std::exception&) {
        Errore(kRiversamento);
        return fallito();
    }

    // 5. The rows in their order, each with the customer's description of
    // its article when there is one.
    TCursoreRighe cursore(R);
    try {
        TInserimentoStampa ins(s, TabellaStCorrRighe());
        // Rows are read in the context's transaction, which may already be open, and written in
        // the session's own. Rolling the session back therefore leaves the reading side alone.
        if (!ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.start();
        plat::Statement righe(&ctx->IBDatabase1, &ctx->IBTransaction1);
        righe.setSql(IstruzioneRigheStampaCorr());
        righe.setParam(QStringLiteral("ID"), id);
        righe.setParam(QStringLiteral("CLIENTE"), conApici(codiceCliente));
        righe.execQuery();
        TCampiRiga f(righe);
        for (; !righe.eof(); righe.next()) {
            // Must be called exactly once per row, since each call moves on by one place; with R =
            // 25 the 26th row becomes page 2, row 1.
            const auto [pagina, riga] = cursore.Prossima();
            ins.ImpostaTalQuale(QStringLiteral("CODICESESSIONE"), s.Codice());
            ins.ImpostaTalQuale(QStringLiteral("NPAGINA"), pagina);
            ins.ImpostaTalQuale(QStringLiteral("NRIGA"), riga);
            for (const char* c : {"CODICEARTICOLO", "ESTENSIONECODICE", "CODICEARTICOLOCLIFOR", "UDM", "CONTO", "NOTE", "SERIALE",
                                  "UBICAZIONE"})
                ins.Imposta(QString::fromLatin1(c), f(c));
            for (const char* c : {"NUMERATA", "QUANTITAINCIFRE", "PREZZOUNITARIO", "SCONTO", "SCONTO2", "SCONTO3", "IMPORTO",
                                  "CODIVA", "PERCPROVVIGIONE", "PREZZOFORZATO", "AGENTE", "PREZZOLISTINO", "PREZZOACQUISTO",
                                  "SCONTOAPPLICATO", "QDISPCREAZ", "DATASCADENZA"})
                ins.ImpostaComeLetto(QString::fromLatin1(c), f(c));
            // The customer's own description of the article comes from the query's subselect, and
            // the row's description is handed over with it for articles that have none.
            ins.Imposta(QStringLiteral("DESCRIZIONE"), DescrizioneRigaStampa(f("R_DESCRCLIENTE"), f("DESCRIZIONE")));
            ins.ImpostaComeLetto(QStringLiteral("ALIQUOTA"), f("R_ALIQUOTA"));
            ins.ImpostaComeLetto(QStringLiteral("INFO7"), f("R_INFO7"));
            ins.Esegui();
        }
        righe.close();

        // 6. The blank rows after the last one, up to a full page.
        ScriviRigheBianche(s, TabellaStCorrRighe(), cursore, riempimento);
    } catch (const std::exception&) {
        Errore(kRiversamento);
        return fallito();
    }

    // 7. VAT-inclusive amounts: a fixed factor of 1.1 on price and amount
    // (not the row's rate), at the columns' three decimals.
    if (ImportiIvati) {
        // The session code limits the update to this print, leaving other sessions in the same
        // table untouched. A price of 10 with an amount of 20 becomes 11 and 22 whatever ALIQUOTA
        // the row shows, and NULL amounts stay NULL.
        const QString sql = QStringLiteral("UPDATE ST_CORR_R SET PREZZOUNITARIO = PREZZOUNITARIO * 1.1, IMPORTO = IMPORTO * 1.1 "
                                           "WHERE CODICESESSIONE = :S");
        try {
            // Runs in the session's own transaction because the rows are not committed yet and
            // another transaction would not see them.
            plat::Statement st(&s.Database(), &s.Transazione());
            st.setSql(sql);
            st.setParam(QStringLiteral("S"), s.Codice());
            st.execute();
        } catch (const std::exception&) {
            // The failed statement and its session code are saved to errore.sql before the message
            // is shown, as the message itself gives no detail.
            SalvaErroreSql(sql, {{QStringLiteral("S"), s.Codice()}}, QString(), QStringLiteral("errore.sql"));
            Errore(kPopolamento);
            return fallito();
        }
    }

    // 8. Everything the report library reads, committed.
    return ConfermaSessioneStampa(s);
}

} // namespace warf
