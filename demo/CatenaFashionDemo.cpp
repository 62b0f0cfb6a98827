/*
 * Writes a set of linked documents in one transaction, then reopens the same archive through an
 * application context to commit the stock of the production order. The first part adds types,
 * chain actions, articles, serials, two orders with their portal session, and a note still to be
 * unloaded; ids drawn from the generators tie these rows together. The second part works on a
 * connection of its own and therefore needs the first one committed. Document numbers are computed
 * from the rows already in the archive, while most other values are fixed.
 */
#include "demo/CatenaFashionDemo.h"

#include <QDate>

#include "demo/ScritturaDemo.h"
#include "documents/core/lert/DMLert.h"
#include "documents/elab/DMVelmoElab.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "platform/db/Database.h"
#include "warehouse/data/DMWarf.h"

namespace warfdemo {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

} // namespace

void CaricaCatenaFashionDemo(plat::Database& ditta)
{
    plat::Transaction tr(&ditta);
    tr.start();
    warf::FineTransazione fine(tr);
    Scrittura w(ditta, tr);
    // The type DDTMODA marks the load as done; it is written in the same transaction as the rest.
    if (w.riga(s("SELECT 1 FROM TIPIDOC WHERE TIPODOCUMENTO = 'DDTMODA'"), {})) return;
    // OVIRT is needed twice below, as the source copied into OVMODA and as the complementary type
    // of the first action. Without it nothing is written.
    if (!w.riga(s("SELECT 1 FROM TIPIDOC WHERE TIPODOCUMENTO = 'OVIRT'"), {})) return;
    const QDate oggi = QDate::currentDate();
    // The next number of the line in the year of the date.
    auto numero = [&](const char* tabella, const char* linea, const QDate& data) {
        // Numbers are stored as text and compared as integers, because as text 9 would come after
        // 10. Text that is not a number converts to 0 and has no effect on the maximum.
        int n = 0;
        for (const QString& x : w.colonna(QStringLiteral("SELECT NDOCUMENTO FROM %1 WHERE LINEA = :LINEA AND "
                                                         "EXTRACT(YEAR FROM DATADOCUMENTO) = :ANNO")
                                              .arg(QLatin1String(tabella)),
                                          {{s("LINEA"), s(linea)}, {s("ANNO"), data.year()}}))
            n = std::max(n, x.toInt());
        // With 0007 and 0012 in the year the result is 0013; with no document it is 0001. The
        // padding sets a minimum of four digits and cuts nothing off.
        return QStringLiteral("%1").arg(n + 1, 4, 10, QLatin1Char('0'));
    };

    // The types: the fashion note beside the ordinary one, the robot's
    // virtual orders beside the agents'.
    w.esegui(s("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, CAUMAG, ATTIVO) SELECT "
               "'DDTMODA', LINEA, 'DDT moda (catena Azimo)', COLLEGATOACLIOFOR, CAUMAG, ATTIVO FROM TIPIDOC WHERE "
               "TIPODOCUMENTO = 'DDTV'"),
             {});
    // The robot's production orders on a series of warehouse 1 of their own.
    w.esegui(s("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC, MAGAZZINOCOLLEGATO) VALUES ('ORDMODA', 'ORDC', "
               "'OPMODA', 4, 1)"),
             {});
    // The new type takes its settings from OCL but not its line, which is fixed to ORDMODA. An
    // INSERT from a SELECT adds no row, and raises no error, when the source type is missing.
    w.esegui(s("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, CAUMAG, ATTIVO) SELECT "
               "'OPMODA', 'ORDMODA', 'Ordine di produzione moda', COLLEGATOACLIOFOR, CAUMAG, ATTIVO FROM TIPIDOC WHERE "
               "TIPODOCUMENTO = 'OCL'"),
             {});
    // Here the line is copied too, so the virtual orders of the chain stay on the line of OVIRT.
    w.esegui(s("INSERT INTO TIPIDOC (TIPODOCUMENTO, LINEA, DESCRIZIONE, COLLEGATOACLIOFOR, CAUMAG, ATTIVO) SELECT "
               "'OVMODA', LINEA, 'Ordine virtuale da DDT moda', COLLEGATOACLIOFOR, CAUMAG, ATTIVO FROM TIPIDOC WHERE "
               "TIPODOCUMENTO = 'OVIRT'"),
             {});
    // The chain of the fashion notes, started by their unload.
    const struct {
        // The complementary type may be a null pointer and the agent 0; both are written as SQL
        // null rather than as an empty text or a zero. All three rows carry DDTMODA as origin
        // type, even the second and third, which start from the action before them, so NR gives
        // their place in the chain.
        int id, nr;
        const char *dest, *descrizione, *azione, *attivazione, *complementare;
        int agente;
    } azioni[] = {
        {201, 1, "OVMODA", "Ordine virtuale dal DDT moda", "FASHION-DDT-ORDCVIRT-LIBSER", "ATTIVASUSCARMAG", "OVIRT", 0},
        {202, 2, "OPMODA", "Ordine di produzione dall'ordine virtuale", "FASHION-ORDCVIRT-ORDPROD-IMPSER",
         "ATTIVADAAZIONEPREC", nullptr, 7},
        {203, 3, "DDTV", "DDT di spedizione dell'ordine di produzione", "FASHION-ORDCPROD-DDT", "ATTIVADAAZIONEPREC",
         nullptr, 0},
    };
    for (const auto& a : azioni)
        w.inserisci("AZIMO", {{s("ID"), a.id},
                              {s("NR"), a.nr},
                              {s("TIPODOCUMENTOORIG"), s("DDTMODA")},
                              {s("TIPODOCUMENTODEST"), s(a.dest)},
                              {s("DESCRIZIONE"), s(a.descrizione)},
                              {s("TIPOAZIONE"), s(a.azione)},
                              {s("SOGGETTODEST"), s("CLIORIG")},
                              {s("TIPOATTIVAZIONE"), s(a.attivazione)},
                              {s("TIPODOCCOMPLEMENTARE"), a.complementare ? QVariant(s(a.complementare)) : QVariant()},
                              {s("AGENTE"), a.agente ? QVariant(a.agente) : QVariant()},
                              {s("DISABILITA"), 0}});

    // The jacket in two sizes.
    for (const char* taglia : {"M", "L"}) {
        // Each size is an article of its own with its own id: MODA01/M and MODA01/L.
        const qint64 id = w.generatore("IDANAMAGCOUNTER");
        // The key columns are built once and used for both tables, so id, code and size cannot
        // differ between ANAMAG and ANAMAG2.
        const ParametriSql chiave{{s("ID"), id}, {s("CODICE"), s("MODA01")}, {s("ESTENSIONE"), s(taglia)}};
        ParametriSql a = chiave;
        a.insert(a.end(), {{s("DESCRIZIONE1"), s("Giacca moda")}, {s("UDM"), s("PZ")}, {s("CODIVA"), 22},
                           {s("TIPOARTICOLO"), s("F")}, {s("PREZZOVENDITA"), 120}});
        w.inserisci("ANAMAG", a);
        w.inserisci("ANAMAG2", chiave);
    }
    // Five units in stock of warehouse 1: three held by the production order.
    const auto carico = w.riga(s("SELECT MIN(ID) FROM DDTCAR WHERE LINEA = 'DCAR1'"), {});
    // MIN returns a row even when the line DCAR1 has no document, and its value is then null, so
    // both the row and the value are tested. The serials fall back to 1 as their incoming
    // document.
    const QVariant ingresso = carico && !(*carico)[0].isNull() ? QVariant((*carico)[0].asInt64()) : QVariant(1);
    for (int n = 1; n <= 5; ++n)
        w.inserisci("ANASERMAG", {{s("CODICESERIALE"), w.generatore("CODICEANASERMAGCOUNTER")},
                                  {s("CODICEBARCODE"), QStringLiteral("MODA-S%1").arg(n, 2, 10, QLatin1Char('0'))},
                                  {s("CODICEARTICOLO"), s("MODA01")},
                                  {s("ESTENSIONECODICE"), s("M")},
                                  {s("PRESENTE"), 1},
                                  {s("IMPEGNATOSIMULA"), 0},
                                  {s("RIFLINEADOCINGRESSO"), s("DCAR1")},
                                  {s("RIFIDDOCINGRESSO"), ingresso},
                                  {s("RIFNRIGADOCINGRESSO"), 1},
                                  {s("DATACREAZIONE"), oggi}});

    // The open production order as an earlier quick simulation left it: its
    // virtual order exported to a portal session the order confirms.
    const qint64 virt = w.generatore("IDORDCCOUNTER");
    // All three ids are drawn before the first insert because the rows point to one another: the
    // production order names the virtual order and the session, and the portal order names all
    // three.
    const qint64 prod = w.generatore("IDORDCCOUNTER");
    const qint64 sessione = w.generatore("P_STOSESSIONGEN");
    // The number is asked for with the document's own date, not today's. On 2 January this order
    // is dated 30 December and takes the next number of the old year. SERDOC joins the line and
    // the id padded to five digits, so id 42 gives ORDVIRT00042.
    w.inserisci("ORDC", {{s("ID"), virt},         {s("LINEA"), s("ORDVIRT")},   {s("TIPODOCUMENTO"), s("OVIRT")},
                         {s("NDOCUMENTO"), numero("ORDC", "ORDVIRT", oggi.addDays(-3))},
                         {s("DATADOCUMENTO"), oggi.addDays(-3)},
                         {s("CODICECLIENTE"), s("C0001")}, {s("AGENTE"), s("7")},
                         {s("NOTE"), s("<PASSATO IN PRODUZIONE>")}, {s("FATTURATO"), 0}, {s("STAMPATO"), s("0")},
                         {s("SCARICATO"), 0},
                         {s("SERDOC"), QStringLiteral("ORDVIRT%1").arg(virt, 5, 10, QLatin1Char('0'))}});
    // The virtual order is referred to by its id inside the note text, and the session as text in
    // RIFIDWEB. The taxable total of 360 is the sum of the three rows of 120 written below and has
    // to change with them.
    w.inserisci("ORDC", {{s("ID"), prod},         {s("LINEA"), s("ORDC1")},     {s("TIPODOCUMENTO"), s("OCL")},
                         {s("NDOCUMENTO"), numero("ORDC", "ORDC1", oggi.addDays(-2))},
                         {s("DATADOCUMENTO"), oggi.addDays(-2)},
                         {s("CODICECLIENTE"), s("C0001")}, {s("AGENTE"), s("7")},
                         {s("NOTE"), QStringLiteral("SIMULA RAPIDO RIF. ORD. ID %1").arg(virt)}, {s("FATTURATO"), 0},
                         {s("STAMPATO"), s("0")}, {s("SCARICATO"), 0}, {s("RIFIDWEB"), QString::number(sessione)},
                         {s("TOTALEIMPONIBILE"), 360},
                         {s("SERDOC"), QStringLiteral("ORDC1%1").arg(prod, 5, 10, QLatin1Char('0'))}});
    w.inserisci("P_STOSESSION", {{s("ID"), sessione}, {s("IDUTENTE"), s("agente7")}});
    // Joins the two orders through the session: ID_RIF_ORIG holds the virtual order as text,
    // RIFIDORDCONFERMA the production order as a number.
    w.inserisci("P_ORDINI", {{s("IDSESSIONE"), sessione},
                             {s("STATUS"), s("AUTORIZZATO")},
                             {s("MAGAZZINO"), 1},
                             {s("IDAGENTE"), 7},
                             {s("NATURA"), s("SIMULA RAPIDO")},
                             {s("ID_RIF_ORIG"), QString::number(virt)},
                             {s("RIFIDORDCONFERMA"), prod},
                             {s("DATAORAORDINE"), oggi.addDays(-2).startOfDay()}});
    // Each turn writes one piece three times: a row in the virtual order, the same row in the
    // production order, and a scan in the session. Only the row of the virtual order carries the
    // session id.
    for (int n = 1; n <= 3; ++n) {
        // The format must match the barcodes of the units inserted above. MODA-S01 to MODA-S03 are
        // used here, while MODA-S04 and MODA-S05 appear in no order.
        const QString seriale = QStringLiteral("MODA-S%1").arg(n, 2, 10, QLatin1Char('0'));
        for (qint64 ordine : {virt, prod})
            w.inserisci("RIGHEORDC", {{s("CODICEDOCUMENTO"), ordine},
                                      {s("NRIGA"), n},
                                      {s("CODICEARTICOLO"), s("MODA01")},
                                      {s("ESTENSIONECODICE"), s("M")},
                                      {s("DESCRIZIONE"), s("Giacca moda")},
                                      {s("UDM"), s("PZ")},
                                      {s("QUANTITAINCIFRE"), 1},
                                      {s("PREZZOUNITARIO"), 120},
                                      {s("IMPORTO"), 120},
                                      {s("CODIVA"), 22},
                                      {s("SERIALE"), seriale},
                                      {s("ID_SESS_ORD_EXP"), ordine == virt ? QVariant(sessione) : QVariant()}});
        w.inserisci("P_STOINSCAR", {{s("IDINSERIMENTO"), w.generatore("P_STOINSCAR")},
                                    {s("IDSESSIONE"), sessione},
                                    {s("CODICEBARCODE"), seriale},
                                    {s("QUANTITA"), 1},
                                    {s("STATUS"), 1},
                                    {s("PREZZOUNITARIO"), 120}});
    }

    // The fashion note of two single pieces, waiting to be unloaded.
    const qint64 nota = w.generatore("IDDDTCOUNTER");
    // SCARICATO stays 0 because the unload is what starts the first action of the chain; a note
    // entered as already unloaded would leave nothing to start it.
    w.inserisci("DDT", {{s("ID"), nota},
                        {s("LINEA"), s("DDT1")},
                        {s("TIPODOCUMENTO"), s("DDTMODA")},
                        {s("NDOCUMENTO"), numero("DDT", "DDT1", oggi)},
                        {s("DATADOCUMENTO"), oggi},
                        {s("CODICECLIENTE"), s("C0001")},
                        {s("FATTURATO"), 0},
                        {s("STAMPATO"), s("0")},
                        {s("SCARICATO"), 0},
                        {s("SERDOC"), QStringLiteral("DDT1%1").arg(nota, 5, 10, QLatin1Char('0'))}});
    for (int n = 1; n <= 2; ++n)
        w.inserisci("RIGHEDDT", {{s("CODICEDOCUMENTO"), nota},
                                 {s("NRIGA"), n},
                                 {s("CODICEARTICOLO"), s("MODA01")},
                                 {s("ESTENSIONECODICE"), s("M")},
                                 {s("DESCRIZIONE"), s("Giacca moda")},
                                 {s("UDM"), s("PZ")},
                                 {s("QUANTITAINCIFRE"), 1},
                                 {s("PREZZOUNITARIO"), 120},
                                 {s("IMPORTO"), 120},
                                 {s("CODIVA"), 22},
                                 // Split into pieces, as the located stock asks before the unload.
                                 {s("NUMERATA"), 1}});
    // Two rows of 120 make 240; the total is a fixed figure and does not follow the rows.
    w.esegui(s("UPDATE DDT SET TOTALEIMPONIBILE = 240 WHERE ID = :ID"), {{s("ID"), nota}});
    // The commit has to come before the context connects: a second connection does not see rows
    // that are still uncommitted, and the production order would not be found.
    tr.commit();

    // The production order committed as the confirmation of its session
    // commits it: its order movements, its progressives and its warehouse
    // in SCARICATO, by the administrator on a context of its own.
    warf::TTabXForm ctx(nullptr, 1);
    ctx.NumUtente = 1;
    ctx.NomeUtente = QStringLiteral("admin");
    // Opens the same archive by name, as a connection separate from the caller's.
    if (!ctx.ConnettiDatabase0(ditta.databaseName))
        throw plat::DbError(QStringLiteral("Impossibile aprire l'archivio %1 per l'impegno dell'ordine di produzione")
                                .arg(ditta.databaseName));
    // The modules take the address of this pointer, not the context itself, so the variable has to
    // outlive them.
    warf::TTabXForm* cella = &ctx;
    bool impegnato = false;
    {
        // The inner block destroys the modules before the connection is closed. Within it elab
        // goes first, being declared last, so the pointers it holds into the document module stay
        // valid for its whole life.
        warf::TDataModuleLert documentiPropri(&cella);
        warf::TDataModuleLert* documenti = &documentiPropri;
        warf::TDataModuleVelmoElab elab(&cella);
        elab.ModuloDocumenti = &documenti;
        // Both modules share one warehouse module, so the current warehouse set below holds for
        // the commitment too.
        elab.ModuloMagazzino = &documenti->ModuloMagazzino;
        // The order's line names no warehouse: the session's.
        documenti->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
        impegnato = elab.ImpegnoArticoliOrdCV2(QString::number(prod));
    }
    ctx.IBDatabase1.disconnect();
    // The result is checked after the disconnect, so a refused commitment also leaves the
    // connection closed before the error is raised.
    if (!impegnato)
        throw plat::DbError(QStringLiteral("Impossibile impegnare l'ordine di produzione dimostrativo ID %1").arg(prod));
}

} // namespace warfdemo
