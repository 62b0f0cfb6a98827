/*
 * Reads an invoice and the document rows that can be matched with it, using SELECT statements on
 * the caller's transaction. The header, the invoice rows and the profile lines are read first and
 * handed to AggiornaDatiMatch, which loads the stored matches, adds the candidates found by the
 * text of TestoCandidati and ends with AbbinaRighe. The table kTabelle gives each document kind
 * its table and column names, so one statement pattern serves them all. Amounts are held as whole
 * thousandths and quantities as whole hundredths.
 */
#include "einvoicing/match/LettureMatch.h"

#include <QHash>

#include "framework/db/ErroreSql.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

// A null reads as empty text. Trimming both ends matters for the line names, which are compared
// with == further down.
QString testo(const plat::Statement& s, int i)
{
    const plat::Value v = s.field(i);
    return v.isNull() ? QString() : v.asString().trimmed();
}

// A null reads as 0, which AggiornaDatiMatch takes as "no invoice" when it reads MATCHIDDOC.
qint64 intero(const plat::Statement& s, int i)
{
    const plat::Value v = s.field(i);
    return v.isNull() ? 0 : v.asInt64();
}

// The tables of a document kind: header, rows, the rows' link column and
// the quantity column.
struct TabelleTipo {
    // Also written into the statement as VARCHAR(4), so a code has to fit in four characters.
    const char* tipo;
    const char* testata;
    const char* righe;
    const char* collegamento;
    const char* quantita;
};
// The position here becomes the ORDINE number in testoAbbinati, so moving a line changes the order
// in which the matched rows are listed.
const TabelleTipo kTabelle[] = {
    {"FCAR", "FATTURECAR", "RIGHEFATTURECAR", "CODICEFATTURA", "QUANTITA"},
    {"DDT", "DDT", "RIGHEDDT", "CODICEDOCUMENTO", "QUANTITAINCIFRE"},
    {"DCAR", "DDTCAR", "RIGHEDDTCAR", "CODICEDOCUMENTO", "QUANTITAINCIFRE"},
    {"ORDF", "ORDF", "RIGHEORDF", "CODICEDOCUMENTO", "QUANTITAINCIFRE"},
};

// The comparison is exact and case-sensitive. An unknown kind gives null, which TabellaRigheMatch
// turns into false and TestoCandidati into an empty text.
const TabelleTipo* tabelle(const QString& tipo)
{
    for (const TabelleTipo& t : kTabelle)
        if (tipo == QLatin1String(t.tipo)) return &t;
    return nullptr;
}

// The rows of every kind stored as matched with the invoice, kind by kind.
QString testoAbbinati()
{
    QStringList parti;
    int ordine = 0;
    for (const TabelleTipo& t : kTabelle) {
        ++ordine;
        // For DDT, second in the table, this gives "SELECT 2 AS ORDINE", the quantity from
        // T.QUANTITAINCIFRE and "FROM RIGHEDDT T LEFT JOIN DDT H ON H.ID = T.CODICEDOCUMENTO". The
        // test on C.ID leaves out rows whose invoice no longer exists in FATTURECAR.
        parti << QStringLiteral(
                     "SELECT %1 AS ORDINE, H.LINEA, H.DATADOCUMENTO, H.NDOCUMENTO, T.NRIGA, T.CODICEARTICOLO, "
                     "T.CODICEARTICOLOCLIFOR, T.DESCRIZIONE, T.%5 AS QTA, T.IMPORTO, T.SERIALE, H.ID, "
                     "C.LINEA AS LINEAFATTMATCH, C.ID AS IDFATTMATCH, T.MATCHRIGDOC AS RIGAFATTMATCH, T.NOTE, "
                     "CAST('%6' AS VARCHAR(4)) AS TIPOLINEA, T.SCONTO, T.SCONTO2, T.SCONTO3 "
                     "FROM %3 T LEFT JOIN %2 H ON H.ID = T.%4 LEFT JOIN FATTURECAR C ON C.ID = T.MATCHIDDOC "
                     "WHERE T.MATCHIDDOC = :IDFATTURA AND C.ID IS NOT NULL")
                     .arg(ordine)
                     .arg(QLatin1String(t.testata), QLatin1String(t.righe), QLatin1String(t.collegamento),
                          QLatin1String(t.quantita), QLatin1String(t.tipo));
    }
    // The order applies to the whole union, hence the column positions: kind, line, date, document
    // number and row. UNION ALL keeps rows that look alike.
    return parti.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1, 2, 3, 4, 5");
}

} // namespace

// On false the three output texts keep the values they had.
bool TabellaRigheMatch(const QString& tipo, QString& tabella, QString& chiave, QString& quantita)
{
    const TabelleTipo* t = tabelle(tipo);
    if (!t) return false;
    tabella = QLatin1String(t->righe);
    chiave = QLatin1String(t->collegamento);
    quantita = QLatin1String(t->quantita);
    return true;
}

// Returns false and leaves `dati` untouched when the invoice does not exist. Null columns become
// an empty text, an invalid date or 0.
bool LeggiTestataFattura(plat::Database& db, plat::Transaction& tr, qint64 id, TDatiFatturaMatch& dati)
{
    plat::Statement s(&db, &tr);
    ImpostaIstruzione(s, QStringLiteral("SELECT LINEA, CODICEFORNITORE, DATADOCUMENTO, TOTALEIMPONIBILE FROM FATTURECAR "
                                        "WHERE ID = :ID"),
                      {{QStringLiteral("ID"), id}});
    s.execQuery();
    if (s.eof()) return false;
    dati.ID = id;
    dati.Linea = testo(s, 0);
    dati.CodiceFornitore = testo(s, 1);
    dati.DataDocumento = s.field(2).isNull() ? QDate() : s.field(2).asDate();
    dati.TotaleImponibile = s.field(3).isNull() ? 0 : s.field(3).asFloat();
    return true;
}

std::vector<TRigaCorr> LeggiRigheFattura(plat::Database& db, plat::Transaction& tr, qint64 id)
{
    plat::Statement s(&db, &tr);
    // Rows with a null or zero amount are left out and so never get a pair; negative amounts stay
    // in because the test is on the absolute value.
    ImpostaIstruzione(s, QStringLiteral("SELECT NRIGA, CODICEARTICOLO, CODICEARTICOLOCLIFOR, DESCRIZIONE, QUANTITA, IMPORTO, "
                                        "SERIALE, PREZZOUNITARIO FROM RIGHEFATTURECAR WHERE CODICEFATTURA = :ID "
                                        "AND COALESCE(ABS(IMPORTO), 0) > 0 ORDER BY NRIGA"),
                      {{QStringLiteral("ID"), id}});
    std::vector<TRigaCorr> out;
    for (s.execQuery(); !s.eof(); s.next()) {
        TRigaCorr r;
        r.NRiga = int(intero(s, 0));
        r.CodiceArticolo = testo(s, 1);
        r.CodiceArticoloCliFor = testo(s, 2);
        r.Descrizione = testo(s, 3);
        // Whole numbers keep sums and comparisons exact: a quantity of 12.50 is held as 1250 and
        // an amount of 3.456 as 3456.
        r.Quantita = InCentesimi(s.field(4).v);
        r.Importo = InMillesimi(s.field(5).v);
        r.Seriale = testo(s, 6);
        r.PrezzoUnitario = InMillesimi(s.field(7).v);
        out.push_back(std::move(r));
    }
    return out;
}

std::vector<TLineeMatch> LeggiLineeProfilo(plat::Database& db, plat::Transaction& tr, qint32 profilo,
                                           const QString& lineaFattura, QStringList* scartate)
{
    plat::Statement s(&db, &tr);
    // The left join keeps a profile line that is missing from LINEE; it arrives with an empty type
    // and goes through the check below like the others.
    ImpostaIstruzione(s, QStringLiteral("SELECT P.LINEADOCPERMATCH, P.TIPOIMPORTO, L.TIPO FROM PROFILIMATCH P "
                                        "LEFT JOIN LINEE L ON L.NOME = P.LINEADOCPERMATCH "
                                        "WHERE P.NUMEROPROFILO = :PROFILO AND P.LINEAFATTURE = :LINEA "
                                        "ORDER BY P.LINEADOCPERMATCH"),
                      {{QStringLiteral("PROFILO"), profilo}, {QStringLiteral("LINEA"), lineaFattura}});
    std::vector<TLineeMatch> out;
    for (s.execQuery(); !s.eof(); s.next()) {
        TLineeMatch l;
        l.LineaDocPerMatch = testo(s, 0);
        // Only this exact text takes the amount from the notes.
        l.ImportoDaLavSuNote = !s.field(1).isNull() && s.field(1).asString() == ImportoDaLavSuNote;
        l.TipoLineaMatch = testo(s, 2);
        // A line with an unusable type does not stop the reading: it is skipped, and its name is
        // reported when the caller passed a list.
        if (!TipoLineaMatchValido(l.TipoLineaMatch)) {
            if (scartate) scartate->append(l.LineaDocPerMatch);
            continue;
        }
        out.push_back(std::move(l));
    }
    return out;
}

// The filters decide which parameters the text names, so the caller has to look them up in the
// text before binding. Names put in with arg come from kTabelle, while values remain parameters.
QString TestoCandidati(const QString& tipo, const TFiltriMatch& f, const TSessioneLetta& sessione)
{
    const TabelleTipo* t = tabelle(tipo);
    if (!t) return {};
    QString da = QStringLiteral("%1 A INNER JOIN %2 B ON A.ID = B.%3")
                     .arg(QLatin1String(t->testata), QLatin1String(t->righe), QLatin1String(t->collegamento));
    const bool ddt = tipo == QLatin1String("DDT");
    if (ddt) {
        // An inner join: a document whose type is not in TIPIDOC is no candidate.
        da += QStringLiteral(" INNER JOIN TIPIDOC C ON A.TIPODOCUMENTO = C.TIPODOCUMENTO");
        // D is used only by the issuer condition below, so both depend on the same filter.
        if (f.CorrispondenzaEmittente) da += QStringLiteral(" LEFT JOIN LINEE D ON A.LINEA = D.NOME");
    } else if (tipo == QLatin1String("DCAR")) {
        // This kind has the supplier test in the join itself, so it also holds for documents taken
        // through the inclusion list.
        da += QStringLiteral(" INNER JOIN TIPIDOC C ON A.TIPODOCUMENTO = C.TIPODOCUMENTO AND C.COLLEGATOACLIOFOR = 'F'");
    }
    // Left join, so that rows without a match stay in the result with a null invoice line.
    da += QStringLiteral(" LEFT JOIN FATTURECAR E ON B.MATCHIDDOC = E.ID");

    // True for documents the session has listed in MATCH_AUX with type 'I'.
    const QString inclusione = QStringLiteral(
        "EXISTS (SELECT 1 FROM MATCH_AUX X WHERE X.SESSIONE = :SESSIONE AND X.TIPO = 'I' AND X.LINEA = A.LINEA "
        "AND X.ID = A.ID)");
    QStringList normale{QStringLiteral("A.LINEA = :LINEA")};
    // An invalid date means no limit on that side, and its parameter then does not appear in the
    // text.
    if (f.DataIniziale.isValid()) normale << QStringLiteral("A.DATADOCUMENTO >= :DATAINIZIALE");
    if (f.DataFinale.isValid()) normale << QStringLiteral("A.DATADOCUMENTO <= :DATAFINALE");
    if (ddt) {
        // With both filters on, either match is enough: the supplier of the document or its
        // issuer. With neither, every document whose type is linked to suppliers passes, whoever
        // the supplier is.
        QStringList parti;
        if (f.CorrispondenzaFornitore)
            parti << QStringLiteral("(C.COLLEGATOACLIOFOR = 'F' AND A.CODICEFORNITORE = :FORNITORE)");
        if (f.CorrispondenzaEmittente)
            parti << QStringLiteral("(D.TIPOPERSONAEMITTENTE = 'F' AND A.CODICEEMITTENTE = :FORNITORE)");
        normale << (parti.isEmpty() ? QStringLiteral("C.COLLEGATOACLIOFOR = 'F'")
                                    : QLatin1Char('(') + parti.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
    } else if (f.CorrispondenzaFornitore) {
        // Orders hold the code to compare in CODICECLIENTE, unlike the other kinds.
        normale << (tipo == QLatin1String("ORDF") ? QStringLiteral("A.CODICECLIENTE = :FORNITORE")
                                                  : QStringLiteral("A.CODICEFORNITORE = :FORNITORE"));
    }
    // The exclusion is part of the ordinary term only, so a document listed both as included and
    // as excluded still enters through the inclusion.
    if (sessione.EsclusiPresenti)
        normale << QStringLiteral("NOT EXISTS (SELECT 1 FROM MATCH_AUX Y WHERE Y.SESSIONE = :SESSIONE AND Y.TIPO = 'E' "
                                  "AND Y.LINEA = A.LINEA AND Y.ID = A.ID)");
    const QString termine = QLatin1Char('(') + normale.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    QString condizione;
    // Exclusive inclusion drops the dates and the supplier filters, but only when something is
    // included; with an empty list the ordinary term applies. The brackets around the OR are
    // needed because AND binds tighter: without them the test added for FCAR would cover the
    // second half only.
    if (!sessione.InclusiPresenti) condizione = termine;
    else if (f.Inclusione == TInclusione::InEsclusiva) condizione = inclusione;
    else condizione = QLatin1Char('(') + inclusione + QStringLiteral(" OR ") + termine + QLatin1Char(')');
    // The invoice being matched is never its own candidate.
    if (tipo == QLatin1String("FCAR")) condizione += QStringLiteral(" AND A.ID <> :IDFATTURA");

    // AggiornaDatiMatch reads these columns by position, from A.ID at 0 to B.SCONTO3 at 16, so a
    // column added or moved here means new indexes there.
    return QStringLiteral("SELECT A.ID, A.DATADOCUMENTO, A.NDOCUMENTO, B.NRIGA, B.CODICEARTICOLO, B.CODICEARTICOLOCLIFOR, "
                          "B.DESCRIZIONE, B.%1 AS QTA, B.IMPORTO, B.SERIALE, B.NOTE, E.LINEA AS LINEAFATTMATCH, "
                          "B.MATCHIDDOC, B.MATCHRIGDOC, B.SCONTO, B.SCONTO2, B.SCONTO3 FROM %2 WHERE %3 "
                          "ORDER BY A.DATADOCUMENTO, A.NDOCUMENTO, B.NRIGA")
        .arg(QLatin1String(t->quantita), da, condizione);
}

// Rebuilds `ris` and the links in `corr` from the database. The steps build on each other: settled
// marks first, then stored matches, which need the marks, then candidates, which are checked
// against the stored matches.
void AggiornaDatiMatch(plat::Database& db, plat::Transaction& tr, const TDatiFatturaMatch& fattura,
                       const TFiltriMatch& filtri, const TSessioneLetta& sessione, int decimali,
                       std::vector<TRigaCorr>& corr, TRisultatoMatch& ris)
{
    ris = TRisultatoMatch{};
    plat::Statement s(&db, &tr);
    const ParametriSql perFattura{{QStringLiteral("IDFATTURA"), fattura.ID}};

    // Status.
    ImpostaIstruzione(s, QStringLiteral("SELECT MATCHSTATUS FROM FATTURECAR WHERE ID = :IDFATTURA"), perFattura);
    s.execQuery();
    // An invoice that is not found gets status 0.
    ris.StatusFattura = s.eof() ? 0 : StrToMatchStatus(s.field(0).v);
    s.close();

    // The settled marks of the invoice rows; the pairs are found again.
    QHash<int, bool> saldate;
    ImpostaIstruzione(s, QStringLiteral("SELECT NRIGA, MATCH FROM RIGHEFATTURECAR WHERE CODICEFATTURA = :IDFATTURA "
                                        "ORDER BY NRIGA"),
                      perFattura);
    // A null MATCH counts as not settled.
    for (s.execQuery(); !s.eof(); s.next()) saldate.insert(int(intero(s, 0)), intero(s, 1) == 1);
    s.close();
    // Links from an earlier call are cleared, so a match removed in the meantime does not survive
    // a refresh.
    for (TRigaCorr& c : corr) {
        c.MatchRigDoc = saldate.value(c.NRiga, false) ? 1 : 0;
        c.LineaDocMatch.clear();
        c.IDDocMatch = 0;
        c.RigaDocMatch = 0;
    }

    // Rows already matched with this invoice.
    ImpostaIstruzione(s, testoAbbinati(), perFattura);
    for (s.execQuery(); !s.eof(); s.next()) {
        TRigaColl r;
        r.Linea = testo(s, 1);
        r.DataDocumento = s.field(2).isNull() ? QDate() : s.field(2).asDate();
        r.NumeroDocumento = testo(s, 3);
        r.NRiga = int(intero(s, 4));
        r.CodiceArticolo = testo(s, 5);
        r.CodiceArticoloCliFor = testo(s, 6);
        r.Descrizione = testo(s, 7);
        r.Quantita = InCentesimi(s.field(8).v);
        r.Importo = InMillesimi(s.field(9).v);
        r.Seriale = testo(s, 10);
        r.ID = intero(s, 11);
        r.LineaFattMatch = testo(s, 12);
        r.IDFattMatch = intero(s, 13);
        r.RigaFattMatch = int(intero(s, 14));
        // Kept exactly as stored, without the trimming the other texts get.
        r.Note = s.field(15).isNull() ? QString() : s.field(15).asString();
        r.TipoLinea = testo(s, 16);
        r.MatchRigDoc = 1;
        // Provisional: a profile line that takes its amounts from the notes replaces source and
        // amount further down.
        r.TipoImporto = ImportoDaRigaDoc;
        r.Sconto1 = InCentesimi(s.field(17).v);
        r.Sconto2 = InCentesimi(s.field(18).v);
        r.Sconto3 = InCentesimi(s.field(19).v);
        // The link is set only on a settled invoice row; otherwise the document row is listed and
        // the invoice row stays without a pair. When several document rows point at the same
        // invoice row, the last one read remains as its link.
        if (r.LineaFattMatch == fattura.Linea && r.IDFattMatch == fattura.ID)
            for (TRigaCorr& c : corr)
                if (c.MatchRigDoc == 1 && c.NRiga == r.RigaFattMatch) {
                    c.LineaDocMatch = r.Linea;
                    c.IDDocMatch = r.ID;
                    c.RigaDocMatch = r.NRiga;
                    break;
                }
        // The total covers the rows matched with this invoice; candidates added later do not enter
        // it.
        ris.Totale += r.Importo;
        ris.Coll.push_back(std::move(r));
    }
    s.close();
    // Without a profile the result holds the stored matches alone, with no candidates and no
    // proposed pairs.
    if (filtri.NumeroProfilo == 0) return;

    // The candidates of each profile line, in the profile's order.
    const size_t abbinati = ris.Coll.size();
    for (const TLineeMatch& linea : filtri.LineeProfilo) {
        const QString sql = TestoCandidati(linea.TipoLineaMatch, filtri, sessione);
        if (sql.isEmpty()) continue;
        // Only the values the statement names are bound.
        const QStringList nomi = plat::parseSqlParams(sql).names;
        // All possible values are listed here and filtered by name below: without a start date,
        // for instance, DATAINIZIALE is not in the text and is not bound.
        const ParametriSql valori{{QStringLiteral("LINEA"), linea.LineaDocPerMatch},
                                  {QStringLiteral("DATAINIZIALE"), filtri.DataIniziale},
                                  {QStringLiteral("DATAFINALE"), filtri.DataFinale},
                                  {QStringLiteral("FORNITORE"), fattura.CodiceFornitore},
                                  {QStringLiteral("SESSIONE"), sessione.Sessione},
                                  {QStringLiteral("IDFATTURA"), fattura.ID}};
        ParametriSql p;
        for (const auto& v : valori)
            if (nomi.contains(v.first)) p.push_back(v);
        ImpostaIstruzione(s, sql, p);
        const QString tipoImporto = linea.ImportoDaLavSuNote ? ImportoDaLavSuNote : ImportoDaRigaDoc;
        for (s.execQuery(); !s.eof(); s.next()) {
            const qint64 id = intero(s, 0);
            const int nriga = int(intero(s, 3));
            const qint64 quantita = InCentesimi(s.field(7).v);
            const QString note = s.field(10).isNull() ? QString() : s.field(10).asString();
            // The amount comes from the processing tag in the notes or from the row itself, as the
            // profile line says.
            const qint64 importo =
                linea.ImportoDaLavSuNote ? ImportoDaLavorazione(note, quantita, decimali) : InMillesimi(s.field(8).v);
            const QString lineaFattMatch = testo(s, 11);
            const qint64 idFattMatch = intero(s, 12);
            // The candidate statement does not filter on the match, so a row already matched with
            // this invoice can come back. It then updates its existing entry instead of being
            // listed twice.
            if (lineaFattMatch == fattura.Linea && idFattMatch == fattura.ID) {
                TRigaColl* gia = nullptr;
                for (size_t i = 0; i < abbinati && !gia; ++i) {
                    TRigaColl& r = ris.Coll[i];
                    if (r.Linea == linea.LineaDocPerMatch && r.ID == id && r.NRiga == nriga) gia = &r;
                }
                if (gia) {
                    // Only the difference is added, as the old amount is already in the total:
                    // going from 10000 to 12500 thousandths adds 2500.
                    ris.Totale += importo - gia->Importo;
                    gia->Importo = importo;
                    gia->TipoImporto = tipoImporto;
                    continue;
                }
            }
            TRigaColl r;
            r.Linea = linea.LineaDocPerMatch;
            r.DataDocumento = s.field(1).isNull() ? QDate() : s.field(1).asDate();
            r.NumeroDocumento = testo(s, 2);
            r.NRiga = nriga;
            r.CodiceArticolo = testo(s, 4);
            r.CodiceArticoloCliFor = testo(s, 5);
            r.Descrizione = testo(s, 6);
            r.Quantita = quantita;
            r.Importo = importo;
            r.Seriale = testo(s, 9);
            r.ID = id;
            r.Note = note;
            // A row matched with another invoice stays in the list, marked and carrying that link.
            // For an unmatched row the id is 0 and the fields keep their defaults.
            if (idFattMatch != 0) {
                r.LineaFattMatch = lineaFattMatch;
                r.IDFattMatch = idFattMatch;
                r.RigaFattMatch = int(intero(s, 13));
                r.MatchRigDoc = 1;
            }
            r.TipoLinea = linea.TipoLineaMatch;
            r.TipoImporto = tipoImporto;
            r.Sconto1 = InCentesimi(s.field(14).v);
            r.Sconto2 = InCentesimi(s.field(15).v);
            r.Sconto3 = InCentesimi(s.field(16).v);
            ris.Coll.push_back(std::move(r));
        }
        s.close();
    }

    // Comes last because it needs both lists complete and the stored links in place.
    AbbinaRighe(corr, ris.Coll, TFatturaMatch{fattura.Linea, fattura.ID}, filtri.Tolleranza);
}

} // namespace warf
