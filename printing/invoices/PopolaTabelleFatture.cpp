// The filler of an invoice's print session: the lines of the chosen row
// source, the note lines, the blank lines of the last page, the header row
// of every page, then the whole-quantities mark and the amounts with VAT.
#include <QCheckBox>
#include <QSpinBox>
#include <map>

#include "documents/core/lert/DMLert.h"
#include "documents/core/modello/ModelloPersonalizzazioni.h"
#include "documents/core/tags/TagsFoto.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "framework/print/PagineStampa.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/grid/RZynGrid.h"
#include "framework/util/Testo.h"
#include "platform/db/Statement.h"
#include "platform/ui/HandlerGuard.h"
#include "printing/core/DistinteStampa.h"
#include "printing/core/InserimentoStampa.h"
#include "printing/core/LetturaStampa.h"
#include "printing/core/ValoriStampa.h"
#include "printing/invoices/NoteFattura.h"
#include "printing/invoices/StFattureForm.h"
#include "printing/invoices/TabelleStampaFatture.h"
#include "warehouse/data/DMWarf.h"

namespace warf {

namespace {

const QString kZeppolina = QStringLiteral("ZEPPOLINAKS");
const QString kNoStampa = QStringLiteral("<NOSTAMPAFT>");
const QString kErroreRighe = QStringLiteral("Errore interno durante il riversamento dei dati nella  tabella temporanea di stampa");

// Sixteen classifications: 1 to 6 of the article, 7 to 16 of its second row.
QString classificazioni(const QString& a, const QString& e)
{
    QStringList l;
    for (int n = 1; n <= 16; ++n)
        l << (n <= 6 ? a : e) + QStringLiteral(".CLASSIFICAZIONE%1").arg(n);
    return l.join(QStringLiteral(", "));
}

QString classificazioniNulle()
{
    QStringList l;
    for (int n = 1; n <= 16; ++n) l << QStringLiteral("CAST(NULL AS VARCHAR(10)) AS CLASSIFICAZIONE%1").arg(n);
    return l.join(QStringLiteral(", "));
}

// Without the ORDER BY at its end.
QString senzaOrdine(const QString& sql)
{
    const qsizetype i = sql.lastIndexOf(QStringLiteral(" ORDER BY"));
    return i < 0 ? sql : sql.left(i);
}

} // namespace

QString IstruzioneDescrizioniClienteFattura(const QString& righe)
{
    return QStringLiteral("SELECT COALESCE(AC.CODICE,'') AS C, COALESCE(AC.ESTENSIONE,'') AS E, AC.DESCRIZIONE1 "
                          "FROM ANAMAGCLIENTI AC WHERE %2 AND EXISTS (SELECT 1 FROM %1 A "
                          "WHERE A.CODICEFATTURA = :ID AND COALESCE(A.CODICEARTICOLO,'') = COALESCE(AC.CODICE,'') "
                          "AND COALESCE(A.ESTENSIONECODICE,'') = COALESCE(AC.ESTENSIONE,''))")
        .arg(checkedIdentifier(righe), ChiaveComeCoalesce(QStringLiteral("AC.CLIENTE"), QStringLiteral(":K")));
}

// ---------------------------------------------------------------- row sources

QString TStFattureForm::ComponiSqlRighe(bool ubicazioniRiga, const QString& infoUdm2) const
{
    const QString R = checkedIdentifier(TabellaRigheDocumento), T = checkedIdentifier(TabellaDocumento);
    const QString ubicazione = Acquisto || ubicazioniRiga ? QStringLiteral("A.UBICAZIONE") : QStringLiteral("D.UBICAZIONE");
    QString dicitura = QStringLiteral("CAST(' ' AS VARCHAR(15))");
    if (!infoUdm2.isEmpty() && isPlainIdentifier(infoUdm2))
        dicitura = QStringLiteral("COALESCE(CAST(C.%1 AS VARCHAR(15)), ' ')").arg(infoUdm2.toUpper());
    QString sql = QStringLiteral(
                      "SELECT A.CODICEARTICOLO, A.ESTENSIONECODICE, A.CODICEARTICOLOCLIFOR, A.DESCRIZIONE, A.UDM, A.QUANTITA, "
                      "A.PREZZOUNITARIO, A.SCONTO, A.SCONTO2, A.SCONTO3, A.IMPORTO, A.CODIVA, B.ALIQUOTA, A.NOTE, A.RIFMOVORD, "
                      "A.PERCPROVVIGIONE, A.AGENTE, A.DADDT, A.RIFMOVMAG, A.SERIALE, %1 AS UBICAZIONE, A.DATASCADENZA, C.CODICE2, "
                      "%2 AS QUDM2DICITURA, E.INFO7, %3 AS RIFDDT, %4, A.NRIGA "
                      "FROM %5 A JOIN %6 T ON T.ID = A.CODICEFATTURA LEFT JOIN CODIVA B ON B.CODICE = A.CODIVA "
                      "LEFT JOIN ANAMAG C ON C.CODICE = A.CODICEARTICOLO AND COALESCE(C.ESTENSIONE,'') = COALESCE(A.ESTENSIONECODICE,'') "
                      "LEFT JOIN PROGMAG D ON D.CODICE = A.CODICEARTICOLO AND COALESCE(D.ESTENSIONE,'') = COALESCE(A.ESTENSIONECODICE,'') "
                      "AND D.MAGAZZINO = :MAG AND D.IDAPERTURA = :APE "
                      "LEFT JOIN ANAMAG2 E ON E.ID = C.ID "
                      "WHERE A.CODICEFATTURA = :ID AND COALESCE(A.DESCRIZIONE,'') NOT LIKE '<--%>' "
                      "AND COALESCE(POSITION('<NOSTAMPAFT>' IN A.NOTE), 0) = 0")
                      .arg(ubicazione, dicitura, Acquisto ? QStringLiteral("CAST(NULL AS INTEGER)") : QStringLiteral("A.RIFDDT"),
                           classificazioni(QStringLiteral("C"), QStringLiteral("E")), R, T);
    const int ordine = RadioOrdinamento->isVisible() ? RadioOrdinamento->itemIndex() : 0;
    sql += ordine == 1   ? QStringLiteral(" ORDER BY A.CODICEARTICOLO")
           : ordine == 2 ? QStringLiteral(" ORDER BY 21, A.NRIGA")
                         : QStringLiteral(" ORDER BY A.NRIGA");
    return sql;
}

QString TStFattureForm::ComponiSqlRaggruppaArticoli() const
{
    const QString R = checkedIdentifier(TabellaRigheDocumento), T = checkedIdentifier(TabellaDocumento);
    const QString ddt = Acquisto ? QStringLiteral("CAST(NULL AS INTEGER)") : QStringLiteral("A.RIFDDT");
    // Text rows one by one; article rows summed by article, price and origin
    // (order movement and transport note), each at its first line number.
    return QStringLiteral(
               "SELECT A.CODICEARTICOLO, A.ESTENSIONECODICE, A.CODICEARTICOLOCLIFOR, A.DESCRIZIONE, A.UDM, A.QUANTITA, "
               "A.PREZZOUNITARIO, A.SCONTO, A.SCONTO2, A.SCONTO3, A.IMPORTO, A.CODIVA, B.ALIQUOTA, CAST(A.NOTE AS VARCHAR(8000)) AS NOTE, "
               "CAST(NULL AS INTEGER) AS RIFMOVORD, A.PERCPROVVIGIONE, A.AGENTE, C.CODICE2, %1 AS RIFDDT, A.NRIGA "
               "FROM %2 A LEFT JOIN CODIVA B ON B.CODICE = A.CODIVA "
               "LEFT JOIN ANAMAG C ON C.CODICE = A.CODICEARTICOLO AND COALESCE(C.ESTENSIONE,'') = COALESCE(A.ESTENSIONECODICE,'') "
               "WHERE A.CODICEFATTURA = :ID AND COALESCE(A.CODICEARTICOLO,'') = '' "
               "UNION ALL "
               "SELECT A.CODICEARTICOLO, A.ESTENSIONECODICE, A.CODICEARTICOLOCLIFOR, A.DESCRIZIONE, A.UDM, SUM(A.QUANTITA), "
               "A.PREZZOUNITARIO, A.SCONTO, A.SCONTO2, A.SCONTO3, SUM(A.IMPORTO), A.CODIVA, B.ALIQUOTA, CAST(A.NOTE AS VARCHAR(8000)), "
               "CAST(NULL AS INTEGER), A.PERCPROVVIGIONE, A.AGENTE, C.CODICE2, %1, MIN(A.NRIGA) "
               "FROM %2 A JOIN %3 T ON T.ID = A.CODICEFATTURA LEFT JOIN CODIVA B ON B.CODICE = A.CODIVA "
               "LEFT JOIN ANAMAG C ON C.CODICE = A.CODICEARTICOLO AND COALESCE(C.ESTENSIONE,'') = COALESCE(A.ESTENSIONECODICE,'') "
               "LEFT JOIN MOVORD MO ON MO.ID = A.RIFMOVORD "
               "WHERE A.CODICEFATTURA = :ID AND COALESCE(A.CODICEARTICOLO,'') <> '' "
               "GROUP BY A.CODICEARTICOLO, A.ESTENSIONECODICE, A.CODICEARTICOLOCLIFOR, A.DESCRIZIONE, A.UDM, A.PREZZOUNITARIO, "
               "A.SCONTO, A.SCONTO2, A.SCONTO3, A.CODIVA, B.ALIQUOTA, CAST(A.NOTE AS VARCHAR(8000)), A.PERCPROVVIGIONE, A.AGENTE, "
               "C.CODICE2, T.CODICECLIENTE, T.ID, MO.RIFIDDOC, MO.RIFLINEADOC, %1 "
               "ORDER BY 20")
        .arg(ddt, R, T);
}

void TStFattureForm::ComponiSqlSintesiKelv2012(QStringList& righe) const
{
    const QString R = checkedIdentifier(TabellaRigheDocumento);
    const QString ddt = Acquisto ? QString() : QStringLiteral("A.RIFDDT, ");
    const QString coda =
        QStringLiteral("CAST(NULL AS BLOB SUB_TYPE TEXT) AS NOTE, CAST(NULL AS INTEGER) AS RIFMOVORD, "
                       "CAST(NULL AS NUMERIC(18,4)) AS PERCPROVVIGIONE, CAST(NULL AS INTEGER) AS AGENTE, "
                       "CAST(NULL AS SMALLINT) AS DADDT, CAST(NULL AS INTEGER) AS RIFMOVMAG, CAST(NULL AS VARCHAR(40)) AS SERIALE, "
                       "CAST(NULL AS VARCHAR(20)) AS UBICAZIONE, CAST(NULL AS DATE) AS DATASCADENZA, "
                       "CAST(NULL AS VARCHAR(30)) AS CODICE2, CAST(' ' AS VARCHAR(15)) AS QUDM2DICITURA, "
                       "CAST(NULL AS VARCHAR(10)) AS CODICECLIENTE, ");
    const QString fine = QStringLiteral("CAST(NULL AS VARCHAR(8000)) AS NOTE2, CAST(NULL AS VARCHAR(30)) AS INFO7, %1")
                             .arg(Acquisto ? QString() : QStringLiteral("A.RIFDDT AS RIFDDT, "));
    const QString escluse = QStringLiteral("COALESCE(POSITION('<NOSTAMPAFT>' IN A.NOTE), 0) = 0");
    righe << QStringLiteral("SELECT A.CODICEARTICOLO, A.ESTENSIONECODICE, A.CODICEARTICOLOCLIFOR, A.DESCRIZIONE, A.UDM, "
                            "A.QUANTITA, A.PREZZOUNITARIO, A.SCONTO, A.SCONTO2, A.SCONTO3, A.IMPORTO, A.CODIVA, B.ALIQUOTA, ") +
                 coda + QStringLiteral("A.NRIGA, A.CODICEFATTURA AS ID, ") + fine + classificazioniNulle();
    righe << QStringLiteral("FROM %1 A LEFT JOIN CODIVA B ON B.CODICE = A.CODIVA WHERE A.CODICEFATTURA = :ID "
                            "AND A.CODICEARTICOLO IS NULL AND %2").arg(R, escluse);
    righe << QStringLiteral("UNION ALL");
    righe << QStringLiteral("SELECT A.CODICEARTICOLO, CAST(NULL AS VARCHAR(3)), CAST(NULL AS VARCHAR(30)), A.DESCRIZIONE, A.UDM, "
                            "SUM(A.QUANTITA), A.PREZZOUNITARIO, A.SCONTO, A.SCONTO2, A.SCONTO3, SUM(A.IMPORTO), A.CODIVA, B.ALIQUOTA, ") +
                 coda + QStringLiteral("MIN(A.NRIGA), A.CODICEFATTURA, ") + fine + classificazioni(QStringLiteral("C"), QStringLiteral("E"));
    righe << QStringLiteral("FROM %1 A LEFT JOIN CODIVA B ON B.CODICE = A.CODIVA "
                            "LEFT JOIN ANAMAG C ON C.CODICE = A.CODICEARTICOLO AND COALESCE(C.ESTENSIONE,'') = COALESCE(A.ESTENSIONECODICE,'') "
                            "LEFT JOIN ANAMAG2 E ON E.ID = C.ID "
                            "WHERE A.CODICEFATTURA = :ID AND A.CODICEARTICOLO IS NOT NULL AND %2")
                 .arg(R, escluse);
    righe << QStringLiteral("GROUP BY A.CODICEFATTURA, A.CODICEARTICOLO, A.DESCRIZIONE, A.UDM, A.PREZZOUNITARIO, A.SCONTO, "
                            "A.SCONTO2, A.SCONTO3, A.CODIVA, %1B.ALIQUOTA, %2")
                 .arg(ddt, classificazioni(QStringLiteral("C"), QStringLiteral("E")));
    righe << QStringLiteral("ORDER BY 26");
}

bool TStFattureForm::PrezziDifferentiKelv2012()
{
    const QVariantMap r = LeggiRiga(Contesto(),
                                    QStringLiteral("SELECT COUNT(*) AS N FROM (SELECT RIFDDT, CODICEARTICOLO FROM RIGHE "
                                                   "WHERE CODICEFATTURA = :ID AND CODICEARTICOLO IS NOT NULL "
                                                   "GROUP BY RIFDDT, CODICEARTICOLO "
                                                   "HAVING COUNT(DISTINCT COALESCE(PREZZOUNITARIO,0)) > 1)"),
                                    {{QStringLiteral("ID"), IdDocumento.toLongLong()}});
    return r.value(QStringLiteral("N")).toInt() > 0;
}

// ---------------------------------------------------------------- kits

bool TStFattureForm::AggiungiRigaDistinta(plat::Statement& righe, int perPagina)
{
    TPoliticaDistinte p;
    p.Fattura = true;
    p.Tabella = TabellaStFTRighe();
    p.ColonnaQuantita = QStringLiteral("QUANTITA");
    p.ColonnaNote = QStringLiteral("NOTE");
    p.TabellaRighe = TabellaRigheDocumento;
    p.ChiaveRighe = QStringLiteral("CODICEFATTURA");
    p.QuantitaRighe = QStringLiteral("QUANTITA");
    p.IdDocumento = IdDocumento.toLongLong();
    if (!Acquisto)
        p.Cliente = LeggiRiga(Contesto(), QStringLiteral("SELECT CODICECLIENTE FROM FATTURE WHERE ID = :ID"),
                              {{QStringLiteral("ID"), p.IdDocumento}})
                        .value(QStringLiteral("CODICECLIENTE"))
                        .toString()
                        .trimmed();
    p.RighePerPagina = perPagina;
    p.MettiPrezzi = Acquisto && CheckMettiPrezzi->isChecked() ? 1 : 0;
    p.StdFtBrivon2019 = StdFtBrivon2019;
    p.Acquisto = Acquisto;
    // Every line carries the session's running line ID.
    p.Completa = [this](TInserimentoStampa& ins) {
        ins.ImpostaTalQuale(QStringLiteral("ID"), IdRiga++);
        ins.ImpostaTalQuale(QStringLiteral("TIPORIGA"), 0);
    };
    TSessioneStampa& s = *Sessione();
    const TEsitoDistinte e = ScriviRigheDistinte(Contesto(), s, righe, p);
    PaginaCorrente = e.Pagina;
    RigaCorrente = e.Riga;
    TotRighe = e.TotRighe;
    TotPagine = e.TotPagine;
    RigheRiempimento = e.RigheRiempimento;
    if (!e.QuantitaIntere) QuantitaIntera = false;
    return e.Ok;
}

// ---------------------------------------------------------------- the filler

bool TStFattureForm::PopolaTabelle()
{
    TTabXForm* ctx = Contesto();
    TDataModuleLert* dm = ModuloDocumenti();
    const TModelloPers modello(ModelloPersonalizzazione);
    const qint64 id = IdDocumento.toLongLong();
    // 1. The same article at two prices on one note stops a synthesis.
    if (!Acquisto && modello.Kelv() && PrezziDifferentiKelv2012()) {
        Avviso(QStringLiteral("Attenzione: è attiva la funzionalità di sintesi ma a parità di product code sono presenti prezzi "
                              "differenti"));
        return false;
    }
    // 2. Settings.
    const int larghezza = LarghezzaNoteFattura(tabX("FormattaNote"), tabX("FormattaNoteLunghezzaPers"));
    const bool virtuali = tabX("AbilitaSerialiVirtuali") == QLatin1String("1");
    const bool ubicazioniRiga = tabX("GestioneUbicazioni") == QLatin1String("1");
    const QString infoUdm2 = tabX("InfoUDM2");
    const bool nascondiSconti = Acquisto && CheckNascondiSconti->isChecked();
    const int mettiPrezzi = Acquisto && CheckMettiPrezzi->isChecked() ? 1 : 0;

    // 3. The session, its code first.
    TSessioneStampa& s = NuovaSessione(TEliminazioneSessione::UnaTransazione);
    PaginaCorrente = 1;
    RigaCorrente = 1;
    IdRiga = 1;
    RigheContate = 0;
    QuantitaIntera = true;
    TotalePaia = 0;
    CausaleXML.clear();

    // 4. The header's codes.
    const QVariantMap t = LeggiRiga(ctx, QStringLiteral("SELECT NOTE, CODICECLIENTE FROM ") + checkedIdentifier(TabellaDocumento) +
                                             QStringLiteral(" WHERE ID = :ID"),
                                    {{QStringLiteral("ID"), id}});
    const QString cliente = t.value(QStringLiteral("CODICECLIENTE")).toString().trimmed();

    // 5.-6. The row source.
    bool ok = true;
    const bool zeppolina = !Acquisto && modello.E(kZeppolina);
    if (zeppolina && !PreparaRigheZeppolinaKS()) ok = false;
    QString sql;
    TParametriLettura parametri{{QStringLiteral("ID"), id}};
    if (modello.Kelv()) {
        QStringList l;
        ComponiSqlSintesiKelv2012(l);
        sql = l.join(QLatin1Char(' '));
    } else if (zeppolina) {
        QStringList l;
        ComponiSqlSintesiZeppolinaKS(l);
        sql = l.join(QLatin1Char(' '));
        parametri = {{QStringLiteral("UTENTE"), ctx->GetNumUser()}};
    } else if (virtuali && CheckRaggruppaArticoli->isChecked()) {
        sql = ComponiSqlRaggruppaArticoli();
    } else {
        sql = ComponiSqlRighe(ubicazioniRiga, infoUdm2);
        parametri.emplace_back(QStringLiteral("MAG"), dm->ModuloMagazzino->MagazzinoCorrente.toLongLong());
        parametri.emplace_back(QStringLiteral("APE"), dm->ModuloMagazzino->IDAperturaCorrente.toLongLong());
    }

    // 7. The count and the rows per page (0, or below: the count).
    int conteggio = 0;
    int perPagina = 0;
    plat::Statement righe(&ctx->IBDatabase1, &ctx->IBTransaction1);
    if (ok) {
        try {
            if (!ctx->IBTransaction1.inTransaction()) ctx->IBTransaction1.start();
            plat::Statement conta(&ctx->IBDatabase1, &ctx->IBTransaction1);
            conta.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM (") + senzaOrdine(sql) + QStringLiteral(")"));
            for (const auto& [n, v] : parametri) conta.setParam(n, v);
            conta.execQuery();
            conteggio = conta.fieldByName(QStringLiteral("N")).asInteger();
        } catch (const std::exception&) {
            Errore(kErroreRighe + QLatin1Char('\n') + plat::exceptionText(std::current_exception()));
            ok = false;
        }
    }
    const int richieste = EditRighePerPag->value();
    perPagina = richieste > 0 ? richieste : conteggio;

    // The cursor over pages; with 0 rows a page and nothing counted every
    // line goes on the first page.
    int pagina = 1, riga = 1;
    auto prossima = [&]() {
        if (perPagina > 0 && riga > perPagina) {
            ++pagina;
            riga = 1;
        }
        const std::pair<int, int> r{pagina, riga};
        ++riga;
        return r;
    };

    // 8.-9. The lines: kits through the kit writer, or one line a row.
    const bool distinte = dm->AbilitaTagSpecialiDistinte && tabX("StampaDistinteDDT") == QLatin1String("1");
    if (ok && distinte) {
        try {
            righe.setSql(sql);
            for (const auto& [n, v] : parametri) righe.setParam(n, v);
            righe.execQuery();
            ok = AggiungiRigaDistinta(righe, richieste > 0 ? richieste : 0);
            righe.close();
            // The lines written are what the pages count; with no rows per
            // page they all stay on one page.
            conteggio = TotRighe;
            if (richieste <= 0) perPagina = 0;
            pagina = PaginaCorrente;
            riga = RigaCorrente;
        } catch (const std::exception&) {
            Errore(kErroreRighe + QLatin1Char('\n') + plat::exceptionText(std::current_exception()));
            ok = false;
        }
    } else if (ok) {
        try {
            TInserimentoStampa ins(s, TabellaStFTRighe(), ColonneTabella(TabellaStFTRighe()));
            // The customer's own descriptions of the invoice's articles, read
            // once: code and extension (compared as COALESCE to '') to text.
            // A row finds its description as the engine's comparison of the
            // read found it: trailing blanks do not count.
            auto chiaveArticolo = [](const QString& codice, const QString& estensione) {
                return std::pair{TogliSpaziFinali(codice), TogliSpaziFinali(estensione)};
            };
            std::map<std::pair<QString, QString>, QString> descrizioniCliente;
            if (!Acquisto) {
                plat::Statement dc(&ctx->IBDatabase1, &ctx->IBTransaction1);
                dc.setSql(IstruzioneDescrizioniClienteFattura(TabellaRigheDocumento));
                dc.setParam(QStringLiteral("K"), cliente);
                dc.setParam(QStringLiteral("ID"), id);
                dc.execQuery();
                while (!dc.eof()) {
                    descrizioniCliente.emplace(chiaveArticolo(dc.fieldByName(QStringLiteral("C")).asString(),
                                                              dc.fieldByName(QStringLiteral("E")).asString()),
                                               dc.fieldByName(QStringLiteral("DESCRIZIONE1")).asString());
                    dc.next();
                }
                dc.close();
            }
            righe.setSql(sql);
            for (const auto& [n, v] : parametri) righe.setParam(n, v);
            righe.execQuery();
            std::map<const char*, int> indici;
            auto f = [&](const char* n) {
                auto it = indici.find(n);
                if (it == indici.end()) it = indici.emplace(n, righe.fieldIndex(QString::fromLatin1(n))).first;
                return it->second < 0 ? QVariant() : righe.field(it->second).v;
            };
            // The sixteen classifications by their place in the source.
            std::vector<std::pair<QString, int>> classi;
            for (int n = 1; n <= 16; ++n) {
                const QString c = QStringLiteral("CLASSIFICAZIONE%1").arg(n);
                classi.emplace_back(c, righe.fieldIndex(c));
            }
            while (!righe.eof()) {
                const auto [p, r] = prossima();
                ins.ImpostaTalQuale(QStringLiteral("CODICESESSIONE"), s.Codice());
                ins.ImpostaTalQuale(QStringLiteral("NPAGINA"), p);
                ins.ImpostaTalQuale(QStringLiteral("NRIGA"), r);
                ins.ImpostaTalQuale(QStringLiteral("ID"), IdRiga);
                ins.ImpostaTalQuale(QStringLiteral("TIPORIGA"), 0);
                const QString codice = f("CODICEARTICOLO").toString(), estensione = f("ESTENSIONECODICE").toString();
                ins.Imposta(QStringLiteral("CODICEARTICOLO"), codice);
                ins.Imposta(QStringLiteral("ESTENSIONECODICE"), estensione);
                const QString cliFor = f("CODICEARTICOLOCLIFOR").toString().trimmed();
                ins.Imposta(QStringLiteral("CODICEARTICOLOCLIFOR"), cliFor.isEmpty() ? f("CODICE2") : QVariant(cliFor));
                QString descrizione = f("DESCRIZIONE").toString();
                if (!descrizioniCliente.empty()) {
                    const auto it = descrizioniCliente.find(chiaveArticolo(codice, estensione));
                    if (it != descrizioniCliente.end()) descrizione = it->second;
                }
                QString consegna;
                if (ConsegnaOraria) std::tie(descrizione, consegna) = DividiConsegnaOraria(descrizione);
                ins.Imposta(QStringLiteral("DESCRIZIONE"), descrizione.isEmpty() ? QStringLiteral(" ") : descrizione);
                ins.Imposta(QStringLiteral("DELIVERYTIME"), consegna);
                const QString udm = f("UDM").toString();
                ins.Imposta(QStringLiteral("UDM"), udm);
                const QVariant quantita = f("QUANTITA");
                ins.ImpostaTalQuale(QStringLiteral("QUANTITA"), quantita);
                ins.ImpostaTalQuale(QStringLiteral("PREZZOUNITARIO"), f("PREZZOUNITARIO"));
                for (const char* c : {"SCONTO", "SCONTO2", "SCONTO3", "IMPORTO"})
                    ins.ImpostaTalQuale(QString::fromLatin1(c), nascondiSconti ? QVariant() : f(c));
                ins.Imposta(QStringLiteral("CODIVA"), f("CODIVA"));
                ins.Imposta(QStringLiteral("ALIQUOTA"), f("ALIQUOTA"));
                const QString note = f("NOTE").toString();
                ins.Imposta(QStringLiteral("NOTE2"), note);
                for (const char* c : {"RIFMOVORD", "PERCPROVVIGIONE", "AGENTE", "DADDT", "RIFMOVMAG", "SERIALE", "UBICAZIONE",
                                      "DATASCADENZA", "QUDM2DICITURA", "INFO7", "RIFDDT"})
                    ins.Imposta(QString::fromLatin1(c), f(c));
                for (const auto& [nome, indice] : classi)
                    ins.Imposta(nome, indice < 0 ? QVariant() : righe.field(indice).v);
                if (!virtuali) {
                    const QString q2 = ValoreTagNote(note, QStringLiteral("<Q UDM2="), true);
                    if (!q2.isEmpty()) ins.ImpostaTalQuale(QStringLiteral("QUDM2VALORE"), NumeroStampa(q2));
                }
                ins.ImpostaTalQuale(QStringLiteral("METTIPREZZI"), mettiPrezzi);
                if (AbilitaFoto) {
                    TTagsFoto foto;
                    foto.LeggiTesto(note);
                    QString percorso;
                    if (foto.OttieniPercorsoFoto(percorso)) ins.Imposta(QStringLiteral("FILEIMMAGINE"), percorso);
                }
                ins.Esegui();
                const double q = NumeroStampa(quantita);
                if (!warf::QuantitaIntera(q)) QuantitaIntera = false;
                if (udm.toUpper().contains(QLatin1String("PA"))) TotalePaia += q;
                ++IdRiga;
                righe.next();
            }
            righe.close();
        } catch (const std::exception&) {
            Errore(kErroreRighe);
            ok = false;
        }
    }

    // 10. The note lines.
    const TNoteFattura note = DividiNoteFattura(t.value(QStringLiteral("NOTE")).toString(), larghezza);
    CausaleXML = note.Causale;
    // 11. Pages and blank lines.
    RigheContate = conteggio + int(note.Righe.size());
    if (richieste <= 0 && conteggio == 0) perPagina = 0;
    const int pagine = perPagina > 0 ? PagineStampa(RigheContate, perPagina) : 1;
    const int bianche = perPagina > 0 ? pagine * perPagina - RigheContate : 0;
    if (ok) {
        try {
            TInserimentoStampa ins(s, TabellaStFTRighe(),
                                   {QStringLiteral("CODICESESSIONE"), QStringLiteral("NPAGINA"), QStringLiteral("NRIGA"),
                                    QStringLiteral("ID"), QStringLiteral("TIPORIGA"), QStringLiteral("DESCRIZIONE"),
                                    QStringLiteral("RIEMPIMENTO"), QStringLiteral("METTIPREZZI")});
            auto scrivi = [&](const QString& testo, int tipo, bool riempimento) {
                const auto [p, r] = prossima();
                ins.ImpostaTalQuale(QStringLiteral("CODICESESSIONE"), s.Codice());
                ins.ImpostaTalQuale(QStringLiteral("NPAGINA"), p);
                ins.ImpostaTalQuale(QStringLiteral("NRIGA"), r);
                ins.ImpostaTalQuale(QStringLiteral("ID"), IdRiga);
                ins.ImpostaTalQuale(QStringLiteral("TIPORIGA"), tipo);
                ins.Imposta(QStringLiteral("DESCRIZIONE"), testo.isEmpty() ? QStringLiteral(" ") : testo);
                ins.ImpostaTalQuale(QStringLiteral("RIEMPIMENTO"), riempimento ? QVariant(1) : QVariant());
                ins.ImpostaTalQuale(QStringLiteral("METTIPREZZI"), mettiPrezzi);
                ins.Esegui();
                ++IdRiga;
            };
            for (const QString& l : note.Righe) scrivi(l, 1, false);
            for (int k = 0; k < bianche; ++k) scrivi(QString(), 0, true);
        } catch (const std::exception&) {
            Errore(kErroreRighe);
            ok = false;
        }
    }
    PaginaCorrente = pagina;
    RigaCorrente = riga;

    // 12. The header rows.
    if (ok) {
        try {
            scriviTestate(s, pagine);
        } catch (const std::exception&) {
            Errore(kErroreRighe);
            ok = false;
        }
    }
    auto aggiorna = [&](const QString& testo, const QString& messaggio) {
        const ParametriSql p{{QStringLiteral("S"), s.Codice()}, {QStringLiteral("Q"), QuantitaIntera ? 1 : 0}};
        try {
            plat::Statement st(&s.Database(), &s.Transazione());
            ImpostaIstruzione(st, testo, testo.contains(QLatin1String(":Q")) ? p : ParametriSql{p.front()});
            st.execute();
        } catch (const std::exception&) {
            SalvaErroreSql(testo, p);
            Errore(messaggio);
            ok = false;
        }
    };
    // 13. Whole quantities on every page.
    if (ok)
        aggiorna(QStringLiteral("UPDATE ST_FT_T SET QUANTITAINTERA = :Q WHERE CODICESESSIONE = :S"),
                 QStringLiteral("Errore interno durante il riversamento dei dati nella tabella temporanea di stampa"));
    // 14. Amounts with VAT, at the fixed factor.
    if (ok && ImportiIvati)
        aggiorna(QStringLiteral("UPDATE ST_FT_R SET PREZZOUNITARIO = PREZZOUNITARIO * 1.1, IMPORTO = IMPORTO * 1.1 "
                                "WHERE CODICESESSIONE = :S"),
                 QStringLiteral("Errore interno durante il popolamento della  tabella di appoggio per la stampa"));
    // 15. One commit, or nothing of the run.
    try {
        if (ok) s.Conferma();
        else s.Annulla();
    } catch (const std::exception&) {
        Errore(kErroreRighe + QLatin1Char('\n') + plat::exceptionText(std::current_exception()));
        ok = false;
    }
    // 16. The outside synthesis of a filled sales invoice.
    if (ok && !Acquisto && tabX("AbilitaSintFatt") == QLatin1String("1")) SintetizzaFTChiamataEsterna();
    return ok;
}

} // namespace warf
