// The standard filler of a transport note's print session: one header row
// per page, one row per printed line, the blank lines of the last page, the
// totals on every header row.
#include <QCheckBox>
#include <QRegularExpression>
#include <cmath>
#include <map>

#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "framework/print/PagineStampa.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/RZynGrid.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "printing/core/DistinteStampa.h"
#include "printing/core/LetturaStampa.h"
#include "printing/core/ValoriStampa.h"
#include "printing/notes/StDDTForm.h"
#include "printing/notes/TabelleStampaDDT.h"
#include "printing/notes/TomaieDDT.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

// Turns one transport note into the rows the print layout reads. It picks one of three row queries
// (plain, grouped by article, uppers summary), counts its rows to know the pages, writes a header
// row per page, then the lines through a page and line cursor, and finally blank lines and totals.
// Kits leave the line loop to a separate writer. The source is read on the form's transaction,
// while totals are worked out on the session's own, which sees the uncommitted rows; a commit at
// the end publishes them. The flag ok carries a failure from step to step.
const QString kUdm2 = QStringLiteral("<UDM_STAMPA:UDM2>");
// The closing bracket keeps the two tags apart: neither text is contained in the other, so a
// search for the first does not hit the second.
const QString kUdm2Std = QStringLiteral("<UDM_STAMPA:UDM2_NdaQStd>");

// How a line shows its second unit. Standard prints the row's own quantity and puts the second one
// beside it. SoloUdm2 prints the second quantity in place of the first. Udm2ConQStd does the same
// and moves the row's own quantity to the second-unit column.
enum class TModoUdm2 { Standard, SoloUdm2, Udm2ConQStd };

QString testo(const QVariantMap& m, const char* n) { return m.value(QString::fromLatin1(n)).toString().trimmed(); }

double numero(const QVariant& v) { return NumeroStampa(v); }

// Rounds half away from zero, with a little more than a half added so that a value stored just
// under the half still goes up. For 1.005 and 2 decimals x is about 100.49999999, the sum passes
// 101, and the result is 1.01; -1.005 gives -1.01.
double arrotonda(int decimali, double valore)
{
    const double f = std::pow(10.0, decimali);
    const double x = valore * f;
    return std::trunc(x + (x >= 0 ? 0.5000001 : -0.5000001)) / f;
}

QString valoreTag(const QString& note, const QString& apertura) { return ValoreTagNote(note, apertura); }
QString indirizzo(const QVariantMap& m) { return IndirizzoConCivico(m); }
using TBlocco = TBloccoIndirizzo;
TBlocco blocco(const QVariantMap& m) { return BloccoIndirizzo(m); }
bool stessoBlocco(const TBlocco& a, const TBlocco& b) { return StessoIndirizzo(a, b); }

// Built once from the table declaration. The header insert uses this list, and so does the copy of
// the last header row for kits, so the copy takes over the declared columns.
const QStringList& colonneTestata()
{
    static const QStringList c = [] {
        QStringList l;
        for (const ColumnDecl& d : TabellaStDDTTestate().columns) l << d.name;
        return l;
    }();
    return c;
}

// Columns of the insert for a printed line. Unlike the header's, the list is written by hand, so a
// column newly declared in the table does not enter the insert until it is added here. Blank lines
// use a shorter list of their own.
const QStringList kColonneRighe{
    QStringLiteral("CODICESESSIONE"), QStringLiteral("NPAGINA"), QStringLiteral("NRIGA"), QStringLiteral("CODICEARTICOLO"),
    QStringLiteral("ESTENSIONECODICE"), QStringLiteral("CODICEARTICOLOCLIFOR"), QStringLiteral("DESCRIZIONE"),
    QStringLiteral("UDM"), QStringLiteral("QUANTITAINCIFRE"), QStringLiteral("PREZZOUNITARIO"), QStringLiteral("SCONTO"),
    QStringLiteral("SCONTO2"), QStringLiteral("SCONTO3"), QStringLiteral("IMPORTO"), QStringLiteral("CODIVA"),
    QStringLiteral("ALIQUOTA"), QStringLiteral("METTIPREZZI"), QStringLiteral("NOTE2"), QStringLiteral("UBICAZIONE"),
    QStringLiteral("SERIALE"), QStringLiteral("DATASCADENZA"), QStringLiteral("QUDM2VALORE"), QStringLiteral("QUDM2DICITURA"),
    QStringLiteral("NCOLLI"), QStringLiteral("INFO7"), QStringLiteral("CODICEARTCLI_DACROSS"), QStringLiteral("FILEIMMAGINE")};


} // namespace

// Returns true when the steps that set ok have succeeded and the commit went through. The order
// matters: the row count fixes the header pages, the cursor left by the lines places the blank
// ones, and the totals are sums over the rows already written. PaginaCorrente, RigaCorrente,
// QuantitaIntera and RigheBiancheDaAggiungere are members, so they are reset or recomputed on each
// run.
bool TStDDTForm::PopolaTabelleStd()
{
    TTabXForm* ctx = Contesto();
    TDataModuleLert* dm = ModuloDocumenti();
    // A setting is on when its text is exactly "1"; an empty or different text is off.
    auto on = [&](const char* n) { return tabX(n) == QLatin1String("1"); };
    // 1. Settings and the row source.
    const bool veicoli = on("AbilitaGestioneVeicoli") && !Carico;
    const bool cross = on("CrossCodCliDDT") && !Carico;
    const bool virtuali = on("AbilitaSerialiVirtuali");
    const bool colli = on("IncludiColliDDT");
    const bool ubicazioniRiga = on("GestioneUbicazioni");
    const QString infoUdm2 = tabX("InfoUDM2").toUpper();
    // The uppers summary comes first; then the grouped rows.
    const bool tomaie = modoTomaie();
    // Grouping gives way to the uppers summary and needs both the virtual serials setting and the
    // checkbox. The grouped query returns fewer columns, so the flag is tested again wherever the
    // loop wants one of the others.
    const bool raggruppato = !tomaie && virtuali && CheckRaggruppaArticoli->isChecked();
    TRiepilogoTomaie riepilogo;
    const bool nascondiSconti = CheckNascondiSconti->isChecked();
    // Any value other than "F" counts as a customer.
    const bool clienti = TipoCliFor != QLatin1String("F");
    // Kits print through the kit writer.
    const bool distinte = dm->AbilitaTagSpecialiDistinte && on("StampaDistinteDDT");

    // Every statement of the fill prepared once while the documents data
    // module lives (a batch of notes printed one by one prepares them once).
    TIstruzioniPerTesto* preparate = &dm->IstruzioniStampa;
    const QVariantMap t = LeggiRiga(ctx, QStringLiteral("SELECT * FROM ") + checkedIdentifier(TabellaDocumento) +
                                              QStringLiteral(" WHERE ID = :ID"),
                                    {{QStringLiteral("ID"), IdDocumento.toLongLong()}}, preparate);
    const QString noteTestata = t.value(QStringLiteral("NOTE")).toString();
    // The mode comes from a tag in the note's own text and holds for the whole document. With both
    // tags present SoloUdm2 wins, because it is tested first.
    const TModoUdm2 modoUdm2 = noteTestata.contains(kUdm2)      ? TModoUdm2::SoloUdm2
                               : noteTestata.contains(kUdm2Std) ? TModoUdm2::Udm2ConQStd
                                                                : TModoUdm2::Standard;
    const QString cliente = testo(t, "CODICECLIENTE");

    // 2. The session, its code first.
    TSessioneStampa& s = NuovaSessione(TEliminazioneSessione::UnaTransazione);
    PaginaCorrente = 1;
    RigaCorrente = 1;
    // Starts true and can only be cleared, by segna or by the kit writer. The result goes into the
    // header rows with the totals.
    QuantitaIntera = true;

    // 3. The row source and its count.
    const QString R = checkedIdentifier(TabellaRigheDocumento), T = checkedIdentifier(TabellaDocumento);
    QString sql;
    if (tomaie) {
        sql = ComponiSQLRigheTomaie(TabellaRigheDocumento);
    } else if (!raggruppato) {
        // Incoming notes, and installations with locations on the row, print the row's location.
        // Otherwise it comes from the PROGMAG record of the current warehouse and opening.
        const QString ubicazione = Carico || ubicazioniRiga ? QStringLiteral("R.UBICAZIONE") : QStringLiteral("D.UBICAZIONE");
        QString dicitura = QStringLiteral("CAST(' ' AS VARCHAR(15))");
        // The setting holds a column name that goes into the SQL text, where a parameter cannot
        // stand, so it is used only if it is a plain identifier. Otherwise the caption stays a
        // blank.
        if (!infoUdm2.isEmpty() && isPlainIdentifier(infoUdm2))
            dicitura = QStringLiteral("COALESCE(NULLIF(CAST(C.%1 AS VARCHAR(15)), ''), ' ')").arg(infoUdm2);
        // The lookups are outer joins, so a row without an article or VAT code still prints. Rows
        // whose description matches '<--%>' are left out, and on outgoing notes a group is
        // represented by its leader; its members are added up later in the loop. The eight
        // arguments go in with one arg call, so a percent sign inside one of them is not taken for
        // a placeholder.
        sql = QStringLiteral(
                  "SELECT R.CODICEARTICOLO, R.ESTENSIONECODICE, R.CODICEARTICOLOCLIFOR, R.DESCRIZIONE, R.UDM, R.QUANTITAINCIFRE, "
                  "R.PREZZOUNITARIO, R.SCONTO, R.SCONTO2, R.SCONTO3, R.IMPORTO, R.CODIVA, R.NOTE AS NOTE2, B.ALIQUOTA, C.CODICE2, "
                  "%1 AS UBICAZIONE, R.SERIALE, R.DATASCADENZA, %2 AS QUDM2DICITURA, T.CODICECLIENTE, R.NRIGA, T.ID, "
                  "%3 AS NCOLLI, E.INFO7, %4 AS GRUPPO, "
                  // NULL without a row of the customer, '' for a row with an empty description.
                  "%8 AS DESCRCLIENTE "
                  "FROM %5 R JOIN %6 T ON R.CODICEDOCUMENTO = T.ID LEFT JOIN CODIVA B ON R.CODIVA = B.CODICE "
                  "LEFT JOIN ANAMAG C ON C.CODICE = R.CODICEARTICOLO AND COALESCE(C.ESTENSIONE,'0') = COALESCE(R.ESTENSIONECODICE,'0') "
                  "LEFT JOIN PROGMAG D ON D.CODICE = R.CODICEARTICOLO AND D.ESTENSIONE IS NOT DISTINCT FROM R.ESTENSIONECODICE "
                  "AND D.MAGAZZINO = :MAG AND D.IDAPERTURA = :APE "
                  "LEFT JOIN ANAMAG2 E ON E.ID = C.ID "
                  "WHERE R.CODICEDOCUMENTO = :ID AND COALESCE(R.DESCRIZIONE,'') NOT LIKE '<--%>'%7")
                  .arg(ubicazione, dicitura, colli ? QStringLiteral("R.NCOLLI") : QStringLiteral("CAST(NULL AS INTEGER)"),
                       Carico ? QStringLiteral("CAST(NULL AS INTEGER)") : QStringLiteral("R.GRUPPO"), R, T,
                       Carico ? QString() : QStringLiteral(" AND (COALESCE(R.GRUPPO,0) = 0 OR R.CAPOGRUPPO = 1)"),
                       SottoqueryDescrizioneCliente(QStringLiteral("R.CODICEARTICOLO"), QStringLiteral("R.ESTENSIONECODICE"),
                                                    QStringLiteral("COALESCE(T.CODICECLIENTE, '')")));
        // A hidden selector counts as 0, the order of entry, whatever index it still holds.
        const int ordine = RadioOrdinamento->isVisible() ? RadioOrdinamento->itemIndex() : 0;
        // The 16 is a position in the select list, that of UBICAZIONE. A column inserted before it
        // would silently change the sort; the 17 of the grouped query stands for POSIZIONE in the
        // same way. NRIGA breaks ties, so equal articles or locations keep the order of entry.
        sql += ordine == 1   ? QStringLiteral(" ORDER BY R.CODICEARTICOLO, R.NRIGA")
               : ordine == 2 ? QStringLiteral(" ORDER BY 16, R.NRIGA")
                             : QStringLiteral(" ORDER BY R.NRIGA");
    } else {
        // Rows without an article one by one, the others summed by article,
        // price and origin, each at the first of its line numbers.
        sql = QStringLiteral(
                  "SELECT R.CODICEARTICOLO, R.ESTENSIONECODICE, R.CODICEARTICOLOCLIFOR, R.DESCRIZIONE, R.UDM, R.QUANTITAINCIFRE, "
                  "R.PREZZOUNITARIO, R.SCONTO, R.SCONTO2, R.SCONTO3, R.IMPORTO, R.CODIVA, CAST(R.NOTE AS VARCHAR(8000)) AS NOTE2, "
                  "B.ALIQUOTA, C.CODICE2, T.CODICECLIENTE, R.NRIGA AS POSIZIONE "
                  "FROM %1 R JOIN %2 T ON R.CODICEDOCUMENTO = T.ID LEFT JOIN CODIVA B ON R.CODIVA = B.CODICE "
                  "LEFT JOIN ANAMAG C ON C.CODICE = R.CODICEARTICOLO AND COALESCE(C.ESTENSIONE,'0') = COALESCE(R.ESTENSIONECODICE,'0') "
                  "WHERE R.CODICEDOCUMENTO = :ID AND COALESCE(R.CODICEARTICOLO,'') = '' "
                  "UNION ALL "
                  "SELECT R.CODICEARTICOLO, R.ESTENSIONECODICE, R.CODICEARTICOLOCLIFOR, R.DESCRIZIONE, R.UDM, SUM(R.QUANTITAINCIFRE), "
                  "R.PREZZOUNITARIO, R.SCONTO, R.SCONTO2, R.SCONTO3, SUM(R.IMPORTO), R.CODIVA, CAST(R.NOTE AS VARCHAR(8000)), "
                  "B.ALIQUOTA, C.CODICE2, T.CODICECLIENTE, MIN(R.NRIGA) "
                  "FROM %1 R JOIN %2 T ON R.CODICEDOCUMENTO = T.ID LEFT JOIN CODIVA B ON R.CODIVA = B.CODICE "
                  "LEFT JOIN ANAMAG C ON C.CODICE = R.CODICEARTICOLO AND COALESCE(C.ESTENSIONE,'0') = COALESCE(R.ESTENSIONECODICE,'0') "
                  "LEFT JOIN MOVORD MO ON MO.ID = R.RIFMOVORD LEFT JOIN MOVMAG MM ON MM.ID = R.RIFMOVMAG "
                  "WHERE R.CODICEDOCUMENTO = :ID AND COALESCE(R.CODICEARTICOLO,'') <> '' "
                  "GROUP BY R.CODICEARTICOLO, R.ESTENSIONECODICE, R.CODICEARTICOLOCLIFOR, R.DESCRIZIONE, R.UDM, R.PREZZOUNITARIO, "
                  "R.SCONTO, R.SCONTO2, R.SCONTO3, R.CODIVA, CAST(R.NOTE AS VARCHAR(8000)), B.ALIQUOTA, C.CODICE2, T.CODICECLIENTE, "
                  "T.ID, MO.RIFIDDOC, MO.RIFLINEADOC, MM.RIFIDDOC, MM.RIFLINEADOC "
                  "ORDER BY 17")
                  .arg(R, T);
    }
    const qint64 id = IdDocumento.toLongLong();
    // Warehouse and opening are named by the plain query alone, so the other two get just the
    // note's ID.
    const TParametriLettura parametri =
        raggruppato || tomaie ? TParametriLettura{{QStringLiteral("ID"), id}}
                    : TParametriLettura{{QStringLiteral("ID"), id},
                                        {QStringLiteral("MAG"), dm->ModuloMagazzino->MagazzinoCorrente.toLongLong()},
                                        {QStringLiteral("APE"), dm->ModuloMagazzino->IDAperturaCorrente.toLongLong()}};
    // The form's transaction may already be open from earlier reads. It is then reused, and
    // started here only when it is not.
    if (!ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.start();
    // Obtained here but executed further down, after the count and the header rows. It comes from
    // the shared store of prepared statements, hence the explicit close after the loop.
    plat::Statement& righe = IstruzionePerTesto(*preparate, ctx->IBDatabase1, ctx->IBTransaction1, sql);
    int conteggio = 0;
    {
        // The grouped and uppers queries are counted as they stand, as a subquery with the final
        // ORDER BY cut off. The plain one is counted without its joins, so the two conditions here
        // must stay the same as in its WHERE: a filter changed in one place alone would make the
        // header pages disagree with the lines.
        const QString sqlConta =
            raggruppato || tomaie
                ? QStringLiteral("SELECT COUNT(*) AS N FROM (") + sql.left(sql.lastIndexOf(QStringLiteral(" ORDER BY"))) +
                      QStringLiteral(")")
                : QStringLiteral("SELECT COUNT(*) AS N FROM %1 R WHERE R.CODICEDOCUMENTO = :ID "
                                 "AND COALESCE(R.DESCRIZIONE,'') NOT LIKE '<--%>'%2")
                      .arg(R, Carico ? QString() : QStringLiteral(" AND (COALESCE(R.GRUPPO,0) = 0 OR R.CAPOGRUPPO = 1)"));
        plat::Statement& conta = IstruzionePerTesto(*preparate, ctx->IBDatabase1, ctx->IBTransaction1, sqlConta);
        conta.setParam(QStringLiteral("ID"), id);
        conta.execQuery();
        conteggio = conta.fieldByName(QStringLiteral("N")).asInteger();
        conta.close();
    }
    // A missing or zero page length falls back to 25, which keeps the page arithmetic off a zero
    // divisor.
    const int perPagina = RighePerPagina > 0 ? RighePerPagina : 25;
    const int pagine = PagineStampa(conteggio, perPagina);
    // A first figure, based on the count. The kit writer and the uppers summary both replace it,
    // since the lines they print can differ in number from the rows counted.
    RigheBiancheDaAggiungere = RigheBianche(TRiempimento::UnaMenoDelPieno, conteggio, perPagina);

    // 4.-6. The header rows: the same values on every page.
    bool ok = true;
    try {
        const QString tabParte = clienti ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITO");
        // Reads one lookup row through the prepared statements. The key column is an argument
        // because vehicles are keyed by CODICEVEICOLO and the other tables by CODICE. An empty
        // code returns an empty map without a query, and its values then read as null.
        auto per = [&](const QString& tabella, const QString& chiave, const QVariant& valore) {
            if (valore.toString().trimmed().isEmpty()) return QVariantMap();
            return LeggiRiga(ctx, QStringLiteral("SELECT * FROM ") + tabella + QStringLiteral(" WHERE ") + chiave + QStringLiteral(" = :K"),
                             {{QStringLiteral("K"), valore}}, preparate);
        };
        const QVariantMap c = per(tabParte, QStringLiteral("CODICE"), clienti ? t.value(QStringLiteral("CODICECLIENTE"))
                                                                               : t.value(QStringLiteral("CODICEFORNITORE")));
        // The invoice holder is looked up in the same table as the party: customers for a customer
        // note, suppliers for a supplier one.
        const QVariantMap i = per(tabParte, QStringLiteral("CODICE"), t.value(QStringLiteral("CODICEINTESTATARIOFATT")));
        // A customer can point to another customer through ALTROSOGGETTO; suppliers are not
        // followed this way.
        const QVariantMap so = clienti ? per(QStringLiteral("CLIENTI"), QStringLiteral("CODICE"), c.value(QStringLiteral("ALTROSOGGETTO")))
                                       : QVariantMap();
        const QVariantMap v = per(QStringLiteral("VETTORI"), QStringLiteral("CODICE"), t.value(QStringLiteral("VETTORE")));
        const QVariantMap ct = per(QStringLiteral("CAUTRAS"), QStringLiteral("CODICE"), t.value(QStringLiteral("CAUSALETRASPORTO")));
        const QVariantMap po = per(QStringLiteral("PORTO"), QStringLiteral("CODICE"), t.value(QStringLiteral("PORTO")));
        const QVariantMap ag = per(QStringLiteral("AGENTI"), QStringLiteral("CODICE"), t.value(QStringLiteral("AGENTE")));
        const QVariantMap op = per(QStringLiteral("OPERATOR"), QStringLiteral("CODICE"), t.value(QStringLiteral("OPERATORE")));
        const QVariantMap pa = per(QStringLiteral("PAGAMENT"), QStringLiteral("CODICE"), t.value(QStringLiteral("CODICEPAGAMENTO")));
        const QVariantMap pt = per(QStringLiteral("PARTENZ"), QStringLiteral("CODICE"), t.value(QStringLiteral("LUOGODIPARTENZA")));
        const QVariantMap ve = veicoli ? per(QStringLiteral("VEICOLI"), QStringLiteral("CODICEVEICOLO"), t.value(QStringLiteral("CODICEVEICOLO")))
                                       : QVariantMap();
        const bool conIntestatario = !testo(t, "CODICEINTESTATARIOFATT").isEmpty();
        // Without an invoice holder the party itself fills the invoice block, so that block is not
        // left out.
        const TBlocco intestatario = blocco(conIntestatario ? i : c);
        // A destination typed on the note replaces the party's address as a whole. The name
        // decides: with RAGSOCDEST empty, the other typed DEST fields are ignored and the party's
        // block is used.
        const TBlocco destinazione =
            !testo(t, "RAGSOCDEST").isEmpty()
                ? TBlocco{testo(t, "RAGSOCDEST"), testo(t, "INDIRIZZODEST"), testo(t, "CAPDEST"), testo(t, "CITTADEST"),
                          testo(t, "PROVINCIADEST"), testo(t, "NAZIONEDEST")}
                : blocco(c);
        const bool uguali = stessoBlocco(intestatario, destinazione);

        TScritturaStampa ins(s, TabellaStDDTTestate(), colonneTestata(), true, preparate);
        // Sets the header values that do not depend on the page. The loop below calls it before
        // each insert and then adds the session code and the page number.
        auto imposta = [&]() {
            QString note1 = noteTestata;
            // The two unit tags are instructions to this filler and must not appear in the printed
            // note. Other text of the note stays as typed.
            note1.remove(kUdm2Std).remove(kUdm2);
            ins.Imposta(QStringLiteral("LINEA"), t.value(QStringLiteral("LINEA")));
            ins.Imposta(QStringLiteral("IDDDT"), t.value(QStringLiteral("ID")));
            ins.Imposta(QStringLiteral("NDOCUMENTO"), t.value(QStringLiteral("NDOCUMENTO")));
            ins.Imposta(QStringLiteral("DATADOCUMENTO"), t.value(QStringLiteral("DATADOCUMENTO")));
            ins.Imposta(QStringLiteral("DATAINIZIOTRASP"), t.value(QStringLiteral("DATAINIZIOTRASP")));
            ins.Imposta(QStringLiteral("NOTE1"), note1);
            ins.Imposta(QStringLiteral("DESCRIZIONEVETTORE"), v.value(QStringLiteral("DESCRIZIONE")));
            for (int n = 1; n <= 4; ++n)
                ins.Imposta(QStringLiteral("DESCRIZIONEVETTORE%1").arg(n), v.value(QStringLiteral("DESCRIZIONE%1").arg(n)));
            ins.Imposta(QStringLiteral("CAUSALETRASPORTO"), ct.value(QStringLiteral("DESCRIZIONE")));
            ins.Imposta(QStringLiteral("PORTO"), po.value(QStringLiteral("DESCRIZIONE")));
            // These columns have the same name in the note and in the print table, so one name
            // serves for both sides.
            for (const char* n : {"ORAINIZIOTRASP", "TRASPORTOACURA", "ASPETTOBENI", "DIMENSIONI", "TRACKING", "SERDOC", "PESO",
                                  "COLLI", "SPESETRASPORTO", "SPESEIMBALLO", "OPERATORE", "CODICECLIENTE", "CODICEFORNITORE",
                                  "CODICEINTESTATARIOFATT", "AGENTE", "BANCA", "CODICEPAGAMENTO", "CODICEBANCAABI",
                                  "CODICESPORTELLOCAB"})
                ins.Imposta(QString::fromLatin1(n), t.value(QString::fromLatin1(n)));
            if (!Carico) ins.Imposta(QStringLiteral("INFO3"), t.value(QStringLiteral("INFO3")));
            ins.Imposta(QStringLiteral("CONTOCORRENTE"), t.value(QStringLiteral("NCONTOCORRENTE")));
            ins.Imposta(QStringLiteral("OPERATOREDESCRIZIONE"), op.value(QStringLiteral("DESCRIZIONE")));
            ins.Imposta(QStringLiteral("CLIOFOR"), clienti ? QStringLiteral("C") : QStringLiteral("F"));
            ins.Imposta(QStringLiteral("DESCRIZIONEAGENTE"), ag.value(QStringLiteral("DESCRIZIONE")));
            // Pairs of print column and party column. Most match; NOTECLIENTE and
            // CLASSIFICAZIONE1_CLI are renamed so that they do not mix with the note's own fields.
            for (const auto& [col, src] : {std::pair{"PI", "PI"}, std::pair{"CF", "CF"}, std::pair{"PIESTERA", "PIESTERA"},
                                           std::pair{"RAGSOC", "RAGSOC"}, std::pair{"CAP", "CAP"}, std::pair{"CITTA", "CITTA"},
                                           std::pair{"PROVINCIA", "PROVINCIA"}, std::pair{"NAZIONE", "NAZIONE"},
                                           std::pair{"NOTECLIENTE", "NOTE"}, std::pair{"TELEFONO1", "TELEFONO1"},
                                           std::pair{"FAX", "FAX"}, std::pair{"EMAIL", "EMAIL"},
                                           std::pair{"CLASSIFICAZIONE1_CLI", "CLASSIFICAZIONE1"}})
                ins.Imposta(QString::fromLatin1(col), c.value(QString::fromLatin1(src)));
            ins.Imposta(QStringLiteral("INDIRIZZO"), indirizzo(c));
            // When invoice address and destination agree, the word IDEM takes the place of the
            // name and the remaining DEST columns are not set.
            if (uguali) {
                ins.Imposta(QStringLiteral("RAGSOCDEST"), QStringLiteral("IDEM"));
            } else {
                ins.Imposta(QStringLiteral("RAGSOCDEST"), destinazione.RagSoc);
                ins.Imposta(QStringLiteral("INDIRIZZODEST"), destinazione.Indirizzo);
                ins.Imposta(QStringLiteral("CAPDEST"), destinazione.Cap);
                ins.Imposta(QStringLiteral("CITTADEST"), destinazione.Citta);
                ins.Imposta(QStringLiteral("PROVINCIADEST"), destinazione.Provincia);
                ins.Imposta(QStringLiteral("NAZIONEDEST"), destinazione.Nazione);
            }
            ins.Imposta(QStringLiteral("RAGSOCINTFATT"), intestatario.RagSoc);
            ins.Imposta(QStringLiteral("INDIRIZZOINTFATT"), intestatario.Indirizzo);
            ins.Imposta(QStringLiteral("CAPINTFATT"), intestatario.Cap);
            ins.Imposta(QStringLiteral("CITTAINTFATT"), intestatario.Citta);
            ins.Imposta(QStringLiteral("PROVINCIAINTFATT"), intestatario.Provincia);
            ins.Imposta(QStringLiteral("NAZIONEINTFATT"), intestatario.Nazione);
            // Tax number and tax code of the invoice block are filled for a separate holder alone,
            // although the address block falls back to the party.
            if (conIntestatario) {
                ins.Imposta(QStringLiteral("PIINTFATT"), i.value(QStringLiteral("PI")));
                ins.Imposta(QStringLiteral("CFINTFATT"), i.value(QStringLiteral("CF")));
            }
            QString pagamento = pa.value(QStringLiteral("DESCRIZIONE")).toString();
            ins.Imposta(QStringLiteral("DESCRIZIONEPAGAMENTO"), pagamento);
            ins.Imposta(QStringLiteral("COPIADEL"), QStringLiteral("COPIA"));
            ins.ImpostaTalQuale(QStringLiteral("NASCONDISCONTI"), nascondiSconti ? 1 : 0);
            ins.ImpostaTalQuale(QStringLiteral("NASCONDIINTESTAZIONE"), CheckNascondiIntestazione->isChecked() ? 1 : 0);
            ins.Imposta(QStringLiteral("PARTENZADESCRIZIONE"), pt.value(QStringLiteral("DESCRIZIONE")));
            ins.Imposta(QStringLiteral("PARTENZAINDIRIZZO"), pt.value(QStringLiteral("INDIRIZZO")));
            ins.Imposta(QStringLiteral("PARTENZALOCALITA"), pt.value(QStringLiteral("LOCALITA")));
            // A moved note keeps the warehouse it moved into.
            ins.ImpostaTalQuale(QStringLiteral("SCARICATO"), numero(t.value(QStringLiteral("SCARICATO"))) > 0 ? 1 : 0);
            if (clienti) {
                for (const auto& [col, src] : {std::pair{"RAGSOCALTROSOGG", "RAGSOC"}, std::pair{"CAPALTROSOGG", "CAP"},
                                               std::pair{"CITTAALTROSOGG", "CITTA"}, std::pair{"PROVINCIAALTROSOGG", "PROVINCIA"},
                                               std::pair{"NAZIONEALTROSOGG", "NAZIONE"}, std::pair{"PIALTROSOGG", "PI"},
                                               std::pair{"PIESTERAALTROSOGG", "PIESTERA"}, std::pair{"CFALTROSOGG", "CF"}})
                    ins.Imposta(QString::fromLatin1(col), so.value(QString::fromLatin1(src)));
                // Tested because an address composed from an empty map is not needed: the other
                // columns simply receive null when no linked customer was found.
                if (!so.isEmpty()) ins.Imposta(QStringLiteral("INDIRIZZOALTROSOGG"), indirizzo(so));
            }
            ins.ImpostaTalQuale(QStringLiteral("TOTALEIMPONIBILE"), numero(t.value(QStringLiteral("TOTALEIMPONIBILE"))));
            // The volume belongs to the package data, so it is stored as 0 while that setting is
            // off.
            ins.ImpostaTalQuale(QStringLiteral("VOLUME"), colli ? numero(t.value(QStringLiteral("VOLUME"))) : 0.0);
            if (veicoli) {
                ins.Imposta(QStringLiteral("MARCAVEICOLO"), ve.value(QStringLiteral("MARCA")));
                ins.Imposta(QStringLiteral("MODELLOVEICOLO"), ve.value(QStringLiteral("MODELLO")));
                ins.Imposta(QStringLiteral("TARGAVEICOLO"), ve.value(QStringLiteral("TARGA")));
                ins.Imposta(QStringLiteral("KMVEICOLO"), t.value(QStringLiteral("KM")));
            }
        };
        // Rows differ in NPAGINA alone. The totals are not known yet and reach the rows later
        // through updates by session code.
        for (int p = 1; p <= pagine; ++p) {
            imposta();
            ins.ImpostaTalQuale(QStringLiteral("CODICESESSIONE"), s.Codice());
            ins.ImpostaTalQuale(QStringLiteral("NPAGINA"), p);
            ins.Esegui();
        }
    } catch (const std::exception&) {
        Errore(QStringLiteral("Errore interno durante il popolamento della tabella testatedi appoggio per la stampa"));
        // With ok false the source rows are not read, and the totals and the kit pages are skipped
        // as well.
        ok = false;
    }

    // 7.-8. The lines.
    TCursoreRighe cursore(perPagina);
    // Notes whether a printed quantity has decimals. The value is rounded to two places first, so
    // 12.004 counts as 12 while 12.5 clears the flag. The row's own quantity is allowed a
    // difference of 0.01 from the whole number; the second unit must match it exactly. A zero,
    // which prints as an empty field, is not judged.
    auto segna = [&](double q, bool seconda) {
        if (q == 0) return;
        const double a = arrotonda(2, q);
        if (seconda ? a != std::round(a) : std::fabs(a - std::round(a)) > 0.01) QuantitaIntera = false;
    };
    if (ok) {
        try {
            TScritturaStampa ins(s, TabellaStDDTRighe(), kColonneRighe, true, preparate);
            // A statement of its own, because it runs for single lines while the main cursor is
            // still open on its row. The leader is excluded by CAPOGRUPPO, as its quantity is
            // already at hand.
            plat::Statement membri(&ctx->IBDatabase1, &ctx->IBTransaction1);
            membri.setSql(QStringLiteral("SELECT QUANTITAINCIFRE, NOTE FROM %1 WHERE CODICEDOCUMENTO = :ID AND GRUPPO = :G "
                                         "AND COALESCE(CAPOGRUPPO,0) < 1").arg(R));
            // FIRST 1 limits the answer to one code, should a customer have several for the same
            // article.
            plat::Statement crossCod(&ctx->IBDatabase1, &ctx->IBTransaction1);
            crossCod.setSql(QStringLiteral("SELECT FIRST 1 CODICEARTCLI FROM CROSSCODCLI WHERE CODICECLI = :C AND CODICEART = :A"));
            // Set once and valid for both executions when the uppers summary reads the rows twice.
            for (const auto& [n, v] : parametri) righe.setParam(n, v);
            if (tomaie) {
                // The pairs of every article and customer order, before the loop.
                riepilogo.CaricaRighe(ctx, TabellaRigheDocumento, id);
                // A first pass over the same rows: the summary must have seen the whole note
                // before the loop can decide what a line prints. The cursor is then closed and the
                // query executed again for the real pass.
                righe.execQuery();
                while (!righe.eof()) {
                    riepilogo.AggiungiTomaia(righe.fieldByName(QStringLiteral("DESCRIZIONE")).asString(),
                                             righe.fieldByName(QStringLiteral("NRIGA")).asInteger(),
                                             numero(righe.fieldByName(QStringLiteral("QUANTITAINCIFRE")).v));
                    righe.next();
                }
                righe.close();
            }
            righe.execQuery();
            // The kit writer takes over the open cursor, and the line loop further down is skipped
            // by its own test on distinte.
            if (distinte) {
                // Kits: every line through the kit writer, the last page
                // filled to full.
                const int mettiPrezzi = PrezziInDDT == QLatin1String("SI")   ? 1
                                        : PrezziInDDT == QLatin1String("NO") ? 0
                                                                             : (CheckMettiPrezzi->isChecked() ? 1 : 0);
                TPoliticaDistinte p;
                p.Tabella = TabellaStDDTRighe();
                p.ColonnaQuantita = QStringLiteral("QUANTITAINCIFRE");
                p.ColonnaNote = QStringLiteral("NOTE2");
                p.TabellaRighe = TabellaRigheDocumento;
                p.ChiaveRighe = QStringLiteral("CODICEDOCUMENTO");
                p.QuantitaRighe = QStringLiteral("QUANTITAINCIFRE");
                p.IdDocumento = id;
                // The customer code is passed on for customer notes alone; a supplier note hands
                // over an empty one.
                p.Cliente = clienti ? cliente : QString();
                p.RighePerPagina = perPagina;
                p.MettiPrezzi = mettiPrezzi;
                // Totals are asked for just when prices are printed.
                p.TotaliImponibile = mettiPrezzi == 1;
                p.NascondiSconti = nascondiSconti;
                const TEsitoDistinte e = ScriviRigheDistinte(ctx, s, righe, p);
                if (!e.Ok) ok = false;
                if (!e.QuantitaIntere) QuantitaIntera = false;
                // The writer placed its rows by itself. Moving the cursor the same number of steps
                // lets the blank lines and the page counters continue after them.
                for (int k = 0; k < e.TotRighe; ++k) cursore.Prossima();
                // Replaces the figure taken from the row count, as one source row can print as
                // several kit lines.
                RigheBiancheDaAggiungere = e.RigheRiempimento;
            }
            const double decimali = dm->ModuloMagazzino->Decimali;
            // The columns by name, looked up once.
            std::map<const char*, int> indici;
            // Returns a field of the current row, or a null value when the query in use has no
            // such column, so the three queries can share one loop. The map is keyed by the
            // address of the literal, not by its text: the same name from two places may be looked
            // up twice, with the same result.
            auto f = [&](const char* n) {
                auto it = indici.find(n);
                if (it == indici.end()) it = indici.emplace(n, righe.fieldIndex(QString::fromLatin1(n))).first;
                return it->second < 0 ? QVariant() : righe.field(it->second).v;
            };
            while (!distinte && !righe.eof()) {
                const QString note = f("NOTE2").toString();
                // a. Second unit from the row notes.
                double q2 = numero(valoreTag(note, QStringLiteral("<Q UDM2=")));
                // Unit name of the second quantity, taken like the quantity itself from a tag in
                // the row's notes. Both may be missing, giving an empty text and 0.
                const QString udm2 = valoreTag(note, QStringLiteral("<UDM2:"));
                // b. Quantity and amount; a group leader takes its members'.
                double quantita = numero(f("QUANTITAINCIFRE"));
                double importo = numero(f("IMPORTO"));
                const double prezzo = numero(f("PREZZOUNITARIO"));
                // A group number marks a leader here, since the plain query has left the members
                // out. A leader with 2 pieces and members with 3 and 5 prints 10, and the
                // second-unit quantities in the notes are summed the same way. Incoming and
                // grouped queries bring no usable group number.
                if (!raggruppato && !Carico && numero(f("GRUPPO")) != 0) {
                    membri.setParam(QStringLiteral("ID"), id);
                    membri.setParam(QStringLiteral("G"), f("GRUPPO"));
                    membri.execQuery();
                    while (!membri.eof()) {
                        quantita += numero(membri.fieldByName(QStringLiteral("QUANTITAINCIFRE")).v);
                        q2 += numero(valoreTag(membri.fieldByName(QStringLiteral("NOTE")).asString(), QStringLiteral("<Q UDM2=")));
                        membri.next();
                    }
                    membri.close();
                    // The stored amount covers the leader alone, so it is worked out again for the
                    // summed quantity with the three discounts in a row. Price 4, quantity 10 and
                    // discounts 10, 0 and 0 give 4 x 10 x 0.9 = 36.
                    importo = prezzo * quantita * (100 - numero(f("SCONTO"))) / 100 * (100 - numero(f("SCONTO2"))) / 100 *
                              (100 - numero(f("SCONTO3"))) / 100;
                }
                // Uppers summary: a reference printed once, an article of a
                // customer order once with its total; a skipped line takes
                // no line number.
                QString descrizioneTomaie;
                if (tomaie) {
                    descrizioneTomaie = f("DESCRIZIONE").toString();
                    const int nriga = f("NRIGA").toInt();
                    QString articolo;
                    bool salta = false;
                    // The call also extracts the article, under which the collected pairs are then
                    // asked for. The number of pairs replaces the row's quantity, and 0 means that
                    // this row prints nothing.
                    if (EstraiArticoloTomaie(descrizioneTomaie, articolo)) {
                        const qint32 paia = riepilogo.PrelevaQuantitaTomaie(articolo, nriga);
                        salta = paia == 0;
                        quantita = paia;
                    } else if (riepilogo.ConvertiRifOrdine(descrizioneTomaie, nriga)) {
                        salta = !riepilogo.VerificaRifDaStampare(descrizioneTomaie);
                    }
                    if (salta) {
                        // The source must move on before continue, or the loop would stay on this
                        // row. The cursor has not been advanced yet, so the printed numbering
                        // shows no gap.
                        righe.next();
                        continue;
                    }
                }
                // c.-d. The line.
                const auto [pagina, riga] = cursore.Prossima();
                ins.ImpostaTalQuale(QStringLiteral("CODICESESSIONE"), s.Codice());
                ins.ImpostaTalQuale(QStringLiteral("NPAGINA"), pagina);
                ins.ImpostaTalQuale(QStringLiteral("NRIGA"), riga);
                ins.Imposta(QStringLiteral("CODICEARTICOLO"), f("CODICEARTICOLO"));
                ins.Imposta(QStringLiteral("ESTENSIONECODICE"), f("ESTENSIONECODICE"));
                // Without a customer or supplier code on the row, the second code of the article
                // record takes its place.
                const QString cliFor = f("CODICEARTICOLOCLIFOR").toString().trimmed();
                ins.Imposta(QStringLiteral("CODICEARTICOLOCLIFOR"), cliFor.isEmpty() ? f("CODICE2") : QVariant(cliFor));
                QString descrizione = f("DESCRIZIONE").toString();
                // The customer's own description replaces the row's on outgoing, ungrouped notes.
                // The test is on null rather than on empty text: a customer record with an empty
                // description does count, and prints as a blank.
                if (!Carico && !raggruppato && !f("DESCRCLIENTE").isNull()) descrizione = f("DESCRCLIENTE").toString();
                // Comes last, so the text prepared by the uppers summary wins over both
                // descriptions above.
                if (tomaie) descrizione = descrizioneTomaie;
                ins.Imposta(QStringLiteral("DESCRIZIONE"), descrizione.isEmpty() ? QStringLiteral(" ") : descrizione);
                const bool standard = modoUdm2 == TModoUdm2::Standard;
                // The unit changes with the tag in the row's notes, and only in the two
                // second-unit modes. A row without that tag keeps its own unit.
                ins.Imposta(QStringLiteral("UDM"), !standard && !udm2.isEmpty() ? QVariant(udm2) : f("UDM"));
                double stampata = quantita;
                // A row of 12 pieces with a second quantity of 3 prints 3 in these modes. A row
                // without a second quantity keeps its own.
                if (!standard && q2 != 0) stampata = q2;
                // A zero is stored as null, so a line of plain text has an empty quantity field.
                ins.ImpostaTalQuale(QStringLiteral("QUANTITAINCIFRE"), stampata != 0 ? QVariant(stampata) : QVariant());
                segna(stampata, !standard && q2 != 0);
                // When the second quantity is printed, the price must refer to it. It is derived
                // from the amount: 36 over a second quantity of 3 gives 12, rounded to the
                // warehouse decimals. The branch runs only with q2 other than 0, so the division
                // is defined.
                if (standard || q2 == 0) ins.ImpostaTalQuale(QStringLiteral("PREZZOUNITARIO"), f("PREZZOUNITARIO"));
                else ins.ImpostaTalQuale(QStringLiteral("PREZZOUNITARIO"),
                                         importo != 0 ? QVariant(arrotonda(int(decimali), importo / q2)) : QVariant());
                // Hidden discounts are stored as null, not as 0.
                for (const auto& [col, src] : {std::pair{"SCONTO", "SCONTO"}, std::pair{"SCONTO2", "SCONTO2"}, std::pair{"SCONTO3", "SCONTO3"}})
                    ins.ImpostaTalQuale(QString::fromLatin1(col), nascondiSconti ? QVariant() : f(src));
                // The amount disappears together with the discounts, since next to the full price
                // it would show the reduction.
                ins.ImpostaTalQuale(QStringLiteral("IMPORTO"), importo != 0 && !nascondiSconti ? QVariant(importo) : QVariant());
                ins.Imposta(QStringLiteral("CODIVA"), f("CODIVA"));
                ins.Imposta(QStringLiteral("ALIQUOTA"), f("ALIQUOTA"));
                // SI and NO in PrezziInDDT settle the matter for the note; with another value the
                // checkbox decides.
                const int mettiPrezzi = PrezziInDDT == QLatin1String("SI")   ? 1
                                        : PrezziInDDT == QLatin1String("NO") ? 0
                                                                             : (CheckMettiPrezzi->isChecked() ? 1 : 0);
                ins.ImpostaTalQuale(QStringLiteral("METTIPREZZI"), mettiPrezzi);
                ins.Imposta(QStringLiteral("NOTE2"), note);
                // The grouped query has none of these columns: rows that differ in serial or
                // location have been merged into one.
                if (!raggruppato) {
                    for (const char* n : {"UBICAZIONE", "SERIALE", "DATASCADENZA", "NCOLLI", "INFO7"})
                        ins.Imposta(QString::fromLatin1(n), f(n));
                }
                QVariant q2Valore;
                // Standard shows the second quantity here unless virtual serials are on.
                // Udm2ConQStd shows the row's own quantity, as the main column already holds the
                // second one. SoloUdm2 leaves the column null, and it then adds nothing to the
                // second-unit total.
                if (standard) q2Valore = q2 != 0 && !virtuali ? QVariant(q2) : QVariant();
                else if (modoUdm2 == TModoUdm2::Udm2ConQStd) q2Valore = quantita != 0 ? QVariant(quantita) : QVariant();
                ins.ImpostaTalQuale(QStringLiteral("QUDM2VALORE"), q2Valore);
                // The second quantity counts for the whole-number flag only when it was stored
                // above, under the same condition.
                if (standard && q2 != 0 && !virtuali) segna(q2, true);
                const QString dicitura = raggruppato ? QStringLiteral(" ") : f("QUDM2DICITURA").toString();
                // A unit named in the row's notes wins over the caption from the article record.
                // An empty caption becomes a blank.
                ins.ImpostaTalQuale(QStringLiteral("QUDM2DICITURA"),
                                    !standard && !udm2.isEmpty() ? udm2 : (dicitura.isEmpty() ? QStringLiteral(" ") : dicitura));
                // The customer's article code is searched for outgoing notes with both a customer
                // and an article. Without a match the column is not set for this line.
                if (cross && !cliente.isEmpty() && !f("CODICEARTICOLO").toString().trimmed().isEmpty()) {
                    crossCod.setParam(QStringLiteral("C"), cliente);
                    crossCod.setParam(QStringLiteral("A"), f("CODICEARTICOLO"));
                    crossCod.execQuery();
                    if (!crossCod.eof()) ins.Imposta(QStringLiteral("CODICEARTCLI_DACROSS"), crossCod.fieldByName(QStringLiteral("CODICEARTCLI")).v);
                    crossCod.close();
                }
                if (AbilitaFoto && !note.isEmpty()) {
                    static const QRegularExpression foto(QStringLiteral("<(vykitemphoto|fotoanamag):([^>]*)>"),
                                                         QRegularExpression::CaseInsensitiveOption);
                    QString percorso;
                    // The order of the two tags is a priority, not their order in the text:
                    // <fotoanamag:a.jpg><vykitemphoto:b.jpg> gives b.jpg. Within one tag the first
                    // non-empty path is taken, and the second tag is tried only if the first gave
                    // none.
                    for (const char* tag : {"vykitemphoto", "fotoanamag"}) {
                        auto it = foto.globalMatch(note);
                        while (percorso.isEmpty() && it.hasNext()) {
                            const auto m = it.next();
                            if (m.captured(1).compare(QLatin1String(tag), Qt::CaseInsensitive) == 0) percorso = m.captured(2).trimmed();
                        }
                    }
                    ins.Imposta(QStringLiteral("FILEIMMAGINE"), percorso);
                }
                ins.Esegui();
                righe.next();
            }
            righe.close();
            if (tomaie) {
                riepilogo.Svuota();
                // Rows skipped by the summary were included in the count, so the earlier figure
                // would add the wrong number of blank lines. The new one starts from the line the
                // cursor has really reached.
                RigheBiancheDaAggiungere = RigheBianche(TRiempimento::FinoAPerPagina, 0, perPagina, cursore.Riga());
            }
        } catch (const std::exception&) {
            Errore(QStringLiteral("Errore interno durante il popolamento della tabella righe di appoggio per la stampa") +
                   QLatin1Char('\n') + plat::exceptionText(std::current_exception()));
            ok = false;
        }
    }
    // Published here for the lines, and once more after the blank ones have moved the cursor.
    PaginaCorrente = cursore.Pagina();
    RigaCorrente = cursore.Riga();

    // 11. Blank lines.
    try {
        // A narrower insert with five columns: a blank line needs its place in the page, a
        // description and the price flag, and has no quantity that could enter the totals.
        TScritturaStampa bianca(s, TabellaStDDTRighe(),
                                {QStringLiteral("CODICESESSIONE"), QStringLiteral("NPAGINA"), QStringLiteral("NRIGA"),
                                 QStringLiteral("DESCRIZIONE"), QStringLiteral("METTIPREZZI")},
                                true, preparate);
        // The member itself is counted down and ends at 0. The cursor goes on from the last
        // printed line, so numbering is continuous and turns the page where needed.
        for (; RigheBiancheDaAggiungere > 0; --RigheBiancheDaAggiungere) {
            const auto [pagina, riga] = cursore.Prossima();
            bianca.ImpostaTalQuale(QStringLiteral("CODICESESSIONE"), s.Codice());
            bianca.ImpostaTalQuale(QStringLiteral("NPAGINA"), pagina);
            bianca.ImpostaTalQuale(QStringLiteral("NRIGA"), riga);
            bianca.ImpostaTalQuale(QStringLiteral("DESCRIZIONE"), QStringLiteral(" "));
            bianca.ImpostaTalQuale(QStringLiteral("METTIPREZZI"), CheckMettiPrezzi->isChecked() ? 1 : 0);
            bianca.Esegui();
        }
    } catch (const std::exception&) {
        Errore(QStringLiteral("Errore interno durante il popolamento della tabella righe bianche di appoggio per la stampa"));
        ok = false;
    }
    PaginaCorrente = cursore.Pagina();
    RigaCorrente = cursore.Riga();

    // Runs on the session's database and transaction, where the rows written so far are visible
    // although not committed. The updates below address the rows by session code, which reaches
    // the header of each page in one statement.
    auto aggiorna = [&](const QString& sqlAgg, const TParametriLettura& p) {
        plat::Statement& st = IstruzionePerTesto(*preparate, s.Database(), s.Transazione(), sqlAgg);
        for (const auto& [n, v] : p) st.setParam(n, v);
        st.execute();
    };
    const QString TT = checkedIdentifier(TabellaStampaTestate), TR = checkedIdentifier(TabellaStampaRighe);
    // 12. Totals.
    if (ok) {
        try {
            // Totals per unit in ascending order, so the first unit is the one with the smallest
            // total. Rows without a unit are left out.
            plat::Statement& udm = IstruzionePerTesto(
                *preparate, s.Database(), s.Transazione(),
                QStringLiteral("SELECT UDM, SUM(QUANTITAINCIFRE) AS TOT FROM %1 WHERE CODICESESSIONE = :S AND COALESCE(UDM,'') <> '' "
                               "GROUP BY UDM ORDER BY 2").arg(TR));
            udm.setParam(QStringLiteral("S"), s.Codice());
            udm.execQuery();
            std::vector<std::pair<QString, double>> unita;
            while (!udm.eof()) {
                unita.emplace_back(udm.fieldByName(QStringLiteral("UDM")).asString(), udm.fieldByName(QStringLiteral("TOT")).asFloat());
                udm.next();
            }
            udm.close();
            // A note without units skips the update, and the four columns keep what the insert
            // gave them.
            if (!unita.empty()) {
                QVariant nome2, tot2;
                // Two units are shown one by one. From three on, the first keeps its name and the
                // rest are added together: PZ 12, KG 30 and MT 50 give PZ 12 and Altre UDM 80.
                // With a single unit the second name and total remain null.
                if (unita.size() == 2) {
                    nome2 = unita[1].first;
                    tot2 = arrotonda(3, unita[1].second);
                } else if (unita.size() > 2) {
                    double altre = 0;
                    for (size_t k = 1; k < unita.size(); ++k) altre += unita[k].second;
                    nome2 = QStringLiteral("Altre UDM");
                    tot2 = arrotonda(3, altre);
                }
                aggiorna(QStringLiteral("UPDATE %1 SET NOMEPRIMAUDM = :N1, TOTALEPRIMAUDM = :T1, NOMESECONDAUDM = :N2, "
                                        "TOTALESECONDAUDM = :T2 WHERE CODICESESSIONE = :S").arg(TT),
                         {{QStringLiteral("N1"), unita[0].first}, {QStringLiteral("T1"), arrotonda(3, unita[0].second)},
                          {QStringLiteral("N2"), nome2}, {QStringLiteral("T2"), tot2}, {QStringLiteral("S"), s.Codice()}});
            }
            // The second-unit total read once, not once per header row.
            plat::Statement& qudm2 = IstruzionePerTesto(
                *preparate, s.Database(), s.Transazione(),
                QStringLiteral("SELECT COALESCE(SUM(QUDM2VALORE),0) AS TOT FROM %1 WHERE CODICESESSIONE = :S").arg(TR));
            qudm2.setParam(QStringLiteral("S"), s.Codice());
            qudm2.execQuery();
            const QVariant totaleQudm2 = qudm2.eof() ? QVariant(0) : qudm2.fieldByName(QStringLiteral("TOT")).v;
            qudm2.close();
            // The whole-number flag is final at this point, as the lines have been written and
            // judged.
            aggiorna(QStringLiteral("UPDATE %1 SET QUANTITAINTERA = :Q, TOTALEQUDM2 = :T WHERE CODICESESSIONE = :S").arg(TT),
                     {{QStringLiteral("Q"), QuantitaIntera ? 1 : 0}, {QStringLiteral("T"), totaleQudm2}, {QStringLiteral("S"), s.Codice()}});
        } catch (const std::exception&) {
            Errore(QStringLiteral("Errore interno durante il popolamento della  tabella di appoggio per la stampa"));
            ok = false;
        }
    }
    // 13. Kit lines may reach pages past the header rows written: the last
    // header row is copied for each of them. A failure here leaves the
    // print as it is.
    if (ok && distinte) {
        try {
            // The session's own transaction sees its uncommitted lines.
            plat::Statement massima(&s.Database(), &s.Transazione());
            massima.setSql(QStringLiteral("SELECT MAX(NPAGINA) AS P FROM %1 WHERE CODICESESSIONE = :S").arg(TR));
            massima.setParam(QStringLiteral("S"), s.Codice());
            massima.execQuery();
            // MAX over no rows is null and reads here as page 0, so nothing is copied.
            const int ultima = massima.eof() ? 0 : int(massima.fieldByName(QStringLiteral("P")).asInteger());
            massima.close();
            if (ultima > pagine) {
                QStringList copiate = colonneTestata();
                // The select list repeats the insert list with the page number replaced by a
                // parameter. The cast gives that parameter a type, which it would lack as a bare
                // item of a select list.
                for (QString& c : copiate)
                    if (c == QLatin1String("NPAGINA")) c = QStringLiteral("CAST(:P AS INTEGER)");
                plat::Statement copia(&s.Database(), &s.Transazione());
                copia.setSql(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE CODICESESSIONE = :S AND NPAGINA = :U")
                                 .arg(TT, colonneTestata().join(QStringLiteral(", ")), copiate.join(QStringLiteral(", "))));
                // With 2 header pages and lines up to page 4, the header of page 2 is copied as 3
                // and 4. This comes after the totals, so the copies carry them too.
                for (int p = pagine + 1; p <= ultima; ++p) {
                    copia.setParam(QStringLiteral("P"), p);
                    copia.setParam(QStringLiteral("S"), s.Codice());
                    copia.setParam(QStringLiteral("U"), pagine);
                    copia.execute();
                }
            }
        } catch (const std::exception&) {
        }
    }
    // 14. Amounts with VAT, at the fixed factor.
    if (ImportiIvati) {
        try {
            // Works on the stored lines: a price of 10 becomes 11, and a field stored as null
            // stays null. It runs after the other sums and touches no header row.
            aggiorna(QStringLiteral("UPDATE %1 SET PREZZOUNITARIO = PREZZOUNITARIO * 1.1, IMPORTO = IMPORTO * 1.1 "
                                    "WHERE CODICESESSIONE = :S").arg(TR),
                     {{QStringLiteral("S"), s.Codice()}});
        } catch (const std::exception&) {
            Errore(QStringLiteral("Errore interno durante il popolamento della  tabella di appoggio per la stampa"));
            ok = false;
        }
    }
    // What the run wrote reaches the report library in one commit; a run
    // that failed commits only where the VAT step would have.
    if (ok || ImportiIvati) {
        try {
            // Until here the rows live in the session's own transaction. If the commit fails, the
            // caller gets false like for a failed fill.
            s.Conferma();
        } catch (const std::exception&) {
            Errore(QStringLiteral("Errore interno durante il popolamento della  tabella di appoggio per la stampa"));
            ok = false;
        }
    }
    return ok;
}

} // namespace warf
