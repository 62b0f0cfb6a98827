/*
 * Fills a second archive, quasso.fdb, with reorder proposals, and writes into the company archive
 * the settings and the supplier order that go with them. The company's ArchivioAcqDaQuasso setting
 * decides whether anything runs; when it is missing, the helper creates and fills the second
 * archive in transactions of its own, then the settings and the order are committed together in
 * the company's transaction. The two archives commit separately, so the proposals stay even if a
 * later company statement fails, and the next run finds their file and goes on to the settings.
 */
#include "demo/ProposteQuassoDemo.h"

#include <QFileInfo>

#include "demo/ScritturaDemo.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"

namespace warfdemo {

namespace {

void archivioProposte(const plat::Database& ditta, const QString& percorso)
{
    if (QFileInfo::exists(percorso)) return;
    plat::Database q;
    q.databaseName = percorso;
    // The connection parameters of the company archive serve for the new one too.
    q.params = ditta.params;
    q.create();
    plat::Transaction tr(&q);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(q, tr);
    w.esegui(QStringLiteral("CREATE TABLE PROPOSTEQUASSO (ID INTEGER NOT NULL PRIMARY KEY, CODICEFORNITORE VARCHAR(20), "
                            "CODICEARTICOLO VARCHAR(40), QUANTITADAORDINARE INTEGER, STATORIGA CHAR(1))"),
             {});
    // Firebird lets rows into a new table only after the transaction that created it is committed,
    // hence the commit and second start before the inserts.
    tr.commit();
    tr.start();
    struct Proposta {
        const char* fornitore;
        const char* articolo;
        int quantita;
    } const proposte[] = {{"F0001", "MAGL001", 4}, {"F0001", "MAGL001", 1}, {"F0001", "MAGL001", 6},
                          {"F0001", "MAGL002", 10}, {"F0001", "CINT001", 3}, {"F0002", "MAGL001", 2}};
    // Rows are numbered 1 to 6. MAGL001 of F0001 comes three times, 4 + 1 + 6 = 11 pieces.
    int id = 0;
    for (const Proposta& p : proposte)
        w.inserisci("PROPOSTEQUASSO", {{QStringLiteral("ID"), ++id},
                                       {QStringLiteral("CODICEFORNITORE"), QString::fromLatin1(p.fornitore)},
                                       {QStringLiteral("CODICEARTICOLO"), QString::fromLatin1(p.articolo)},
                                       {QStringLiteral("QUANTITADAORDINARE"), p.quantita},
                                       {QStringLiteral("STATORIGA"), QStringLiteral("1")}});
    tr.commit();
}

} // namespace

void CaricaProposteQuassoDemo(plat::Database& ditta, const QDate& data)
{
    const QString percorso = QFileInfo(ditta.databaseName).absolutePath() + QStringLiteral("/quasso.fdb");
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    const QString nome = QStringLiteral("ArchivioAcqDaQuasso");
    // The setting stops the load whichever user it belongs to. Nothing has been written yet, so no
    // commit is needed.
    if (w.riga(QStringLiteral("SELECT 1 FROM TABX WHERE NOME = :NOME"), {{QStringLiteral("NOME"), nome}})) return;
    archivioProposte(ditta, percorso);
    for (const auto& [n, t] : {std::pair{nome, percorso}, std::pair{QStringLiteral("AcqDaQuasso"), QStringLiteral("1")}})
        w.esegui(QStringLiteral("INSERT INTO TABX (CODICE, NOME, TESTO, UTENTE) VALUES (GEN_ID(CODICETABXCOUNTER, 1), "
                                ":NOME, :TESTO, 1)"),
                 {{QStringLiteral("NOME"), n}, {QStringLiteral("TESTO"), t}});
    // The open order of F0001.
    const qint64 id = w.generatore("IDORDFCOUNTER");
    // The id is drawn before the rows because they carry it in CODICEDOCUMENTO and are written
    // ahead of their ORDF header.
    const QString linea = QStringLiteral("ORDF2");
    struct Riga {
        const char* codice;
        double quantita;
    } const righe[] = {{"MAGL001", 2}, {"MAGL002", 3}, {"MAGL001", 4}};
    int nriga = 0;
    for (const Riga& r : righe) {
        const std::optional<ArticoloDemo> a = LeggiArticoloDemo(w, r.codice, nullptr);
        // The row number grows only for articles found, so a missing one leaves no gap: without
        // MAGL002 the two MAGL001 rows are 1 and 2.
        if (!a) continue;
        w.inserisci("RIGHEORDF", {{QStringLiteral("CODICEDOCUMENTO"), id},
                                  {QStringLiteral("NRIGA"), ++nriga},
                                  {QStringLiteral("CODICEARTICOLO"), QString::fromLatin1(r.codice)},
                                  {QStringLiteral("DESCRIZIONE"), a->descrizione},
                                  {QStringLiteral("QUANTITAINCIFRE"), r.quantita},
                                  {QStringLiteral("PREZZOUNITARIO"), a->prezzoAcquisto},
                                  {QStringLiteral("IMPORTO"), r.quantita * a->prezzoAcquisto},
                                  {QStringLiteral("CODIVA"), a->codIva}});
    }
    // SERDOC joins the line and the id padded to five digits: id 42 gives ORDF200042, and an id
    // above 99999 is written in full. Delivery falls 21 days after the document date.
    w.inserisci("ORDF", {{QStringLiteral("ID"), id},
                         {QStringLiteral("LINEA"), linea},
                         {QStringLiteral("DATADOCUMENTO"), data},
                         {QStringLiteral("NDOCUMENTO"), ProssimoNumeroDemo(w, "ORDF", linea, data)},
                         {QStringLiteral("TIPODOCUMENTO"), QStringLiteral("OFM")},
                         {QStringLiteral("CODICECLIENTE"), QStringLiteral("F0001")},
                         {QStringLiteral("OPERATORE"), 1},
                         {QStringLiteral("FATTURATO"), 0},
                         {QStringLiteral("STAMPATO"), QStringLiteral("0")},
                         {QStringLiteral("SCARICATO"), 0},
                         {QStringLiteral("SERDOC"), linea + QStringLiteral("%1").arg(id, 5, 10, QLatin1Char('0'))},
                         {QStringLiteral("DATACONSEGNA"), data.addDays(21)}});
    tr.commit();
}

} // namespace warfdemo
