#include "demo/InstallazioneDemo.h"
#include "demo/ProgrammiInvioDemo.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPair>
#include <cstdio>

#include "accounting/data/SchemaContabilita.h"
#include "accounting/data/SchemaScadenze.h"
#include "inventory/data/SchemaInventario.h"
#include "printing/labels/CodaStEtic.h"
#include "printing/labels/RistampaEticQYForm.h"
#include "articles/equivalents/SchemaEquivalenze.h"
#include "articles/data/SchemaArticoli.h"
#include "demo/ChiusureDemo.h"
#include "demo/CodaStEticDemo.h"
#include "demo/CodiciArticoloDemo.h"
#include "demo/CoerenzaDemo.h"
#include "demo/RettNegDemo.h"
#include "demo/RiordinoDemo.h"
#include "demo/RegolarizzazioneDemo.h"
#include "demo/SincListiniDemo.h"
#include "demo/AperturaSerialiDemo.h"
#include "demo/ArticoliMassiviDemo.h"
#include "demo/ArticoliTaglieDemo.h"
#include "demo/AssistenzaRigheDemo.h"
#include "demo/ComandiRigheDemo.h"
#include "demo/ControlliNoteDemo.h"
#include "demo/DistinteDemo.h"
#include "demo/EccezioniDemo.h"
#include "demo/EtichetteDemo.h"
#include "demo/GlsDemo.h"
#include "demo/FattureDemo.h"
#include "demo/InventarioDemo.h"
#include "demo/KitRigheDemo.h"
#include "demo/CassaCorrispDemo.h"
#include "demo/RicercheCorrispDemo.h"
#include "demo/LookupOrdiniDemo.h"
#include "demo/TerminaleDemo.h"
#include "demo/ListiniDemo.h"
#include "demo/ListiniImportDemo.h"
#include "demo/MovimentiDemo.h"
#include "demo/NoteDemo.h"
#include "demo/OrdiniDemo.h"
#include "demo/ExportWebDemo.h"
#include "demo/OrdiniFornitoriDemo.h"
#include "demo/OrdiniPartnerDemo.h"
#include "demo/CorrelazioniDemo.h"
#include "demo/ProposteQuassoDemo.h"
#include "demo/CorrispettiviDemo.h"
#include "demo/ScontriniElettroniciDemo.h"
#include "demo/RigheDemo.h"
#include "demo/RigheOrdiniDemo.h"
#include "demo/BarcodeOrdiniDemo.h"
#include "demo/KelvDemo.h"
#include "demo/RiposizionamentoDemo.h"
#include "demo/UbicazioniDemo.h"
#include "demo/UbicazioniNoteDemo.h"
#include "demo/VerificaBarcodeDemo.h"
#include "demo/PortaleDemo.h"
#include "demo/StagioniDemo.h"
#include "demo/OrdiniWebDemo.h"
#include "demo/AzimoDemo.h"
#include "demo/CatenaFashionDemo.h"
#include "demo/SerialiKelvDemo.h"
#include "demo/RiportoDemo.h"
#include "demo/SerialiDemo.h"
#include "demo/AcqLavorazioniDemo.h"
#include "demo/LavorazioniOrdiniDemo.h"
#include "demo/CambioLineaDemo.h"
#include "demo/ProduzioneLanciDemo.h"
#include "demo/ProduzioneNoteDemo.h"
#include "demo/LottiDemo.h"
#include "demo/MatchDemo.h"
#include "demo/GenFattDemo.h"
#include "demo/RicevuteDemo.h"
#include "demo/StampaDemo.h"
#include "demo/FTElettronicaDemo.h"
#include "demo/ModelliStampaDemo.h"
#include "demo/StampaDDTDemo.h"
#include "demo/StampaOrdCDemo.h"
#include "demo/EticDocumentoDemo.h"
#include "demo/LanciOrdiniDemo.h"
#include "demo/StampaOrdFDemo.h"
#include "demo/PlannerOrdiniDemo.h"
#include "demo/SerialiRigheDemo.h"
#include "demo/SerDocDemo.h"
#include "demo/DemoContabilita.h"
#include "demo/StoricoApertureDemo.h"
#include "demo/TestateOrdiniDemo.h"
#include "demo/CatalogoDemo.h"
#include "printing/catalogue/CatalogoMag.h"
#include "documents/core/data/SchemaDocumenti.h"
#include "einvoicing/match/SchemaMatch.h"
#include "documents/customer_orders/data/SchemaOrdC.h"
#include "documents/invoices/data/SchemaFatture.h"
#include "documents/receipts/data/SchemaCorrisp.h"
#include "documents/receipts/ereceipt/SchemaOpenAPI.h"
#include "documents/supplier_orders/data/SchemaOrdF.h"
#include "documents/elab/SchemaElab.h"
#include "documents/transport_notes/data/SchemaDDT.h"
#include "printing/couriers/GlsIta.h"
#include "framework/context/SchemaFramework.h"
#include "framework/context/parametri/SchemaParametri.h"
#include "parties/data/SchemaCliFor.h"
#include "parties/veicoli/SchemaVeicoli.h"
#include "picking/data/SchemaPicking.h"
#include "production/data/SchemaProduzione.h"
#include "channels/data/SchemaPortale.h"
#include "custom/data/SchemaStrumenti.h"
#include "channels/orders/AggregaOrdCli.h"
#include "automation/data/SchemaAzimo.h"
#include "automation/data/SchemaSimulazioni.h"
#include "warehouse/data/DatiDemo.h"
#include "warehouse/data/Codici.h"
#include "warehouse/data/Prezzi.h"
#include "warehouse/data/RiversaListino.h"
#include "warehouse/data/SchemaMagazzino.h"
#include "framework/db/Connessione.h"
#include "framework/db/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/Form.h"
#include "platform/ui/Messages.h"

namespace warfdemo {

namespace {

// What a schema run made, as one count per kind ("12 tabelle create, 3
// indici creati"): the names of a first run would fill thousands of
// characters. A kind of a few items names them too.
QString ConteggioModifiche(const warf::SchemaChanges& f)
{
    const struct {
        const QStringList& voci;
        const char *uno, *molti;
    } tipi[] = {{f.createdTables, "tabella creata", "tabelle create"},
                {f.addedColumns, "colonna aggiunta", "colonne aggiunte"},
                {f.createdIndexes, "indice creato", "indici creati"},
                {f.createdGenerators, "generatore creato", "generatori creati"},
                {f.createdProcedures, "procedura creata", "procedure create"},
                {f.addedKeys, "chiave aggiunta", "chiavi aggiunte"},
                {f.widenedColumns, "colonna allargata", "colonne allargate"}};
    QStringList parti;
    for (const auto& t : tipi) {
        const qsizetype n = t.voci.size();
        if (n == 0) continue;
        QString parte = QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(n == 1 ? t.uno : t.molti);
        if (n <= 5) parte += QStringLiteral(" (") + t.voci.join(QStringLiteral(", ")) + QLatin1Char(')');
        parti << parte;
    }
    return parti.join(QStringLiteral(", "));
}

QString conBarra(QString p)
{
    if (!p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
    return p;
}

// The ini text of a user's parameters, as the module itself writes it:
// "[section]" and then one "name=value" line each, every line ended by one
// line feed.
QString testoQorvine(const QString& sezione, const QList<QPair<QString, QString>>& parametri)
{
    QString t = QLatin1Char('[') + sezione + QStringLiteral("]\n");
    for (const auto& p : parametri) t += p.first + QLatin1Char('=') + p.second + QLatin1Char('\n');
    return t;
}

// Copies one file over the target through a temporary name and a rename,
// so that a program still running from the old file keeps its copy.
bool copiaFile(const QString& da, const QString& a, QString& errore)
{
    const QString temp = a + QStringLiteral(".nuovo");
    QFile::remove(temp);
    if (!QFile::copy(da, temp)) {
        errore = QStringLiteral("Impossibile copiare %1 in %2").arg(da, temp);
        return false;
    }
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(a).constData()) != 0) {
        QFile::remove(temp);
        errore = QStringLiteral("Impossibile sostituire %1").arg(a);
        return false;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------- composition

void DichiaraSchemaDitta(warf::Schema& schema)
{
    warf::DichiaraSchemaFramework(schema);
    // Each subsystem adds its declarations here, below the framework's.
    warf::DichiaraSchemaParametri(schema);
    warf::DichiaraSchemaMagazzino(schema);
    warf::DichiaraSchemaArticoli(schema);
    warf::DichiaraSchemaEquivalenze(schema);
    warf::DichiaraSchemaCliFor(schema);
    warf::DichiaraSchemaVeicoli(schema);
    warf::DichiaraSchemaDocumenti(schema);
    warf::DichiaraSchemaContabilita(schema);
    warf::DichiaraSchemaCodiciRandom(schema);
    warf::DichiaraSchemaPicking(schema);
    warf::DichiaraSchemaProduzione(schema);
    warf::DichiaraSchemaPortale(schema);
    warf::DichiaraSchemaStrumenti(schema);
    warf::DichiaraSchemaAggregazioneOrdC(schema);
    warf::DichiaraSchemaSimulazioni(schema);
    warf::DichiaraSchemaAzimo(schema);
    warf::DichiaraSchemaInventario(schema);
    warf::DichiaraSchemaCodaStEtic(schema);
    warf::DichiaraSchemaLogRistampeQY(schema);
    warf::DichiaraSchemaCatalogoMag(schema);
    // The transport-note editor's own columns, after every other
    // subsystem's: what they declare on the note tables keeps its type.
    warf::DichiaraSchemaDDT(schema);
    warf::DichiaraSchemaOrdC(schema);
    warf::DichiaraSchemaFatture(schema);
    warf::DichiaraSchemaCorrisp(schema);
    warf::DichiaraTabelleOpenAPI(schema);
    warf::DichiaraSchemaOrdF(schema);
    // The match marks of the purchase invoices and the documents they settle.
    warf::DichiaraSchemaMatch(schema);
    // The document-processing module's own tables (serial register
    // snapshots, the repair log).
    warf::DichiaraSchemaElab(schema);
    // The courier shipments of notes and invoices.
    warf::DichiaraSchemaGlsIta(schema);
    // The demo archive holds stand-ins of the pricing procedures that a
    // customer's archive brings with it.
    warf::DichiaraProcedurePrezziDimostrative(schema);
}

void DichiaraSchemaListino(warf::Schema& schema)
{
    warf::DichiaraSchemaFramework(schema);
    // Price-list tables are added here.
    warf::DichiaraSchemaListinoFornitori(schema);
}

void InserisciDatiEsempio(plat::Database& ditta, plat::Database& listino)
{
    // The notes are the demo's own when this run writes them.
    const bool noteNuove = TabellaVuota(ditta, QStringLiteral("RIGHEDDT")) && TabellaVuota(ditta, QStringLiteral("RIGHEDDTCAR"));
    // Sample data, one block per subsystem, each guarded so that it only
    // fills empty tables.
    if (TabellaVuota(ditta, QStringLiteral("MAGAZZINI"))) warf::CaricaDatiDemoMagazzino(ditta);
    if (TabellaVuota(ditta, QStringLiteral("LINEE"))) warf::CaricaDatiDemoDocumenti(ditta);
    if (TabellaVuota(ditta, QStringLiteral("CODIVA"))) warf::CaricaDatiDemoContabilita(ditta);
    if (TabellaVuota(ditta, QStringLiteral("VETTORI"))) warf::CaricaDatiDemoCliFor(ditta);
    if (TabellaVuota(ditta, QStringLiteral("VEICOLI"))) warf::CaricaDatiDemoVeicoli(ditta);
    // Archives of earlier demo versions hold the partner kind of the types
    // as "0"/"1".
    CorreggiTipiDocumentoDemo(ditta);
    PreparaMovimentiDemo(ditta);
    // The note lines flow into the invoice lines, with a reference wording.
    PreparaFattureDemo(ditta);
    // The notes need the articles, parties and VAT codes above; once the
    // user has rows of either kind, the notes are the user's.
    if (TabellaVuota(ditta, QStringLiteral("RIGHEDDT")) && TabellaVuota(ditta, QStringLiteral("RIGHEDDTCAR")))
        CaricaNoteDemo(ditta, QDate::currentDate());
    // The orders likewise: once the user has order rows, they are the user's.
    if (TabellaVuota(ditta, QStringLiteral("RIGHEORDC"))) CaricaOrdiniDemo(ditta, QDate::currentDate());
    if (TabellaVuota(ditta, QStringLiteral("RIGHEORDF"))) CaricaOrdiniFornitoriDemo(ditta, QDate::currentDate());
    // Customer orders for the serial links of the supplier-order rows.
    CaricaCorrelazioniDemo(ditta, QDate::currentDate());
    // Another firm's reorder proposals and an open order of their supplier.
    CaricaProposteQuassoDemo(ditta, QDate::currentDate());
    // The receipts likewise, with a van's receipt moved out of stock.
    if (TabellaVuota(ditta, QStringLiteral("RCORRISP"))) CaricaCorrispettiviDemo(ditta, QDate::currentDate());
    PreparaScontriniElettroniciDemo(ditta);
    if (TabellaVuota(ditta, QStringLiteral("DISTINT"))) CaricaDistinteDemo(ditta);
    CaricaRiportoDemo(ditta);
    // Two price exceptions on one article, flagged by the article page.
    if (TabellaVuota(ditta, QStringLiteral("ECCEZIONI"))) CaricaEccezioniDemo(ditta, QDate::currentDate());
    if (TabellaVuota(ditta, QStringLiteral("SERIALI"))) CaricaSerialiDemo(ditta);
    CaricaSerialiRigheDemo(ditta);
    // The closing causal, its settings and the 2024 movements of the main warehouse.
    CaricaChiusureDemo(ditta);
    // An interrupted closing of the external depot, to mend from the opening history.
    CaricaStoricoApertureDemo(ditta);
    // An article below zero in the main warehouse, for the negative-stock adjustment.
    CaricaRettNegDemo(ditta);
    // Flagged, "+"-marked, blockable and chained articles for the article tools in bulk.
    CaricaArticoliMassiviDemo(ditta);
    // Articles kept in sizes, with a size set and a clothing bill on some sizes.
    CaricaArticoliTaglieDemo(ditta);
    // Reorder inquiries, their causals, and a year of customer orders, sales
    // and purchases to calculate (after the articles they move).
    CaricaRiordinoDemo(ditta);
    // The inventory settings and a test warehouse to count and to zero.
    CaricaInventarioDemo(ditta);
    CaricaTerminaleDemo(ditta);
    // Locations, stock by location, placed serials and a carton for the moves and the scanner.
    CaricaRiposizionamentoDemo(ditta);
    // Locations with both classifications in both warehouses and a label queue to print.
    CaricaUbicazioniDemo(ditta);
    // The administrator's article label queue.
    CaricaCodaStEticDemo(ditta);
    // Stock by location for the demo orders' rows, vehicles and their work items.
    CaricaLavorazioniOrdiniDemo(ditta);
    // Two production work steps for the processing acquisition of the notes.
    CaricaAcqLavorazioniDemo(ditta);
    // The bulk-stock class and the stock the location proposal of the notes shares out.
    CaricaUbicazioniNoteDemo(ditta);
    CaricaVerificaBarcodeDemo(ditta);
    if (TabellaVuota(listino, QStringLiteral("LISTINO"))) CaricaListiniDemo(ditta, listino, QDate::currentDate());
    CaricaListiniImportDemo(listino, QDate::currentDate());
    CaricaSincListiniDemo(ditta, QDate::currentDate());
    CaricaRigheDemo(ditta);
    // Deletion causes and standard phrases for the rows of the notes.
    CaricaComandiRigheDemo(ditta);
    // Gifts, start-up costs, a linked article, a carton and a processing for the rows.
    CaricaAssistenzaRigheDemo(ditta);
    // Code composition, service classifications, a carton type, scanner and
    // history folders, a watermark, highlighted lists (after the carton above).
    CaricaCodiciArticoloDemo(ditta);
    // Negative stock, second unit, charges and a pre-note notice.
    CaricaControlliNoteDemo(ditta);
    // Departure places and a letter of intent for the order header.
    CaricaTestateOrdiniDemo(ditta);
    // An order of five rows for the rows page and the price check.
    CaricaRigheOrdiniDemo(ditta);
    // An order of ten pieces for the barcode check.
    CaricaBarcodeOrdiniDemo(ditta);
    // The files and the size set of the KELV article model's tools.
    CaricaKelvDemo(ditta);
    // Opening movements without price and the serial registers of two years.
    CaricaAperturaSerialiDemo(ditta, listino);
    // Kits typed on rows: the price spread, the sub-kit band, special discounts, component names.
    CaricaKitRigheDemo(ditta);
    // Barcodes of the receipt's cashier panel, the kit's among them.
    CaricaCassaCorrispDemo(ditta);
    // Four phrases for the receipt rows' phrase buttons.
    CaricaRicercheCorrispDemo(ditta);
    // An article whose linked article links another, for the order rows' look-ups.
    CaricaLookupOrdiniDemo(ditta);
    // A picking list to convert, and the incoming line of the leather labels.
    CaricaCambioLineaDemo(ditta);
    // The note list's production launch: a line that refuses it, a note already launched.
    CaricaProduzioneNoteDemo(ditta);
    // A tagged incoming note to turn into a launch, bills of materials, a manual launch.
    CaricaProduzioneLanciDemo(ditta);
    // Two incoming notes whose lots link: a jacket and the cloth of its bill.
    CaricaLottiDemo(ditta);
    // The note print: copies, second layout, cartons, movement on print.
    CaricaStampaDemo(ditta);
    // The contacts planner's lists and the exemption VAT code for the order list's tools.
    CaricaPlannerOrdiniDemo(ditta);
    // A committed order and a note to scan in the note list's document barcode box.
    CaricaSerDocDemo(ditta);
    // Portal sessions waiting for confirmation, one with a committed serial.
    CaricaPortaleDemo(ditta);
    // Seasons with tiers and windows, season and store orders to cancel or move.
    CaricaStagioniDemo(ditta);
    // The web orders' settings and an agent's virtual order for the quick simulation.
    CaricaOrdiniWebDemo(ditta);
    // The document robot's chain on the agents' virtual orders to buy in.
    CaricaAzimoDemo(ditta);
    // The robot's fashion chain on the notes of type DDTMODA, a note of two
    // single pieces and the production order they come from.
    CaricaCatenaFashionDemo(ditta);
    // A counted inventory of serials and an article size to realign.
    CaricaSerialiKelvDemo(ditta);
    // An order with special wordings and a note with rows from it for the
    // document labels, and a jacket's sizes for the serial label reprint.
    CaricaEticDocumentoDemo(ditta);
    // Articles, a band, a brand of serial-numbered articles and the settings
    // of the web exports; a customer's order file to preview.
    CaricaExportWebDemo(ditta);
    // After every loader: extensions, row checks and serials as an
    // installation has them.
    RendiCoerenteDemo(ditta, noteNuove);
    // The in-house ledger and the demo invoice posted to it.
    CaricaContabilitaDemo(ditta);
    // The invoices of both kinds for the invoice editor: a moved sale with a
    // kit, an exempt sale to type on, a loaded purchase; numbered after the
    // ledger's invoice and instalments.
    CaricaFattureDemo(ditta, QDate::currentDate());
    // A purchase invoice to match with its note and order, and profile 1.
    CaricaMatchDemo(ditta, QDate::currentDate());
    // Notes of two months and two banks to invoice from an empty invoice.
    CaricaGenFattDemo(ditta, QDate::currentDate());
}

bool TabellaVuota(plat::Database& db, const QString& tabella)
{
    const QString nome = warf::checkedIdentifier(tabella);
    plat::Transaction tr(&db);
    tr.start();
    plat::Statement st(&db, &tr);
    st.setSql(QStringLiteral("SELECT FIRST 1 1 FROM ") + nome);
    st.execQuery();
    const bool vuota = st.eof();
    st.close();
    tr.commit();
    return vuota;
}

QList<UtenteDemo> UtentiDemo()
{
    return {
        {1, QStringLiteral("admin"), QString(), 0},
        {2, QStringLiteral("lettore"), QStringLiteral("lettore"), 150},
        {3, QStringLiteral("magazzino"), QStringLiteral("magazzino"), 0},
    };
}

QString DittaDemo() { return QStringLiteral("DEMO"); }

QList<QPair<QString, QString>> ParametriDemo(const QString& cartella)
{
    const QString c = conBarra(cartella);
    return {
        {QStringLiteral("Archivio"), c + QStringLiteral("ditta/")},
        {QStringLiteral("Directory listino"), c + QStringLiteral("listino/")},
        {QStringLiteral("Directory file temporanei"), c + QStringLiteral("tmp/")},
        {QStringLiteral("Directory tabelle temporanee"), c + QStringLiteral("tmp/")},
        {QStringLiteral("Directory bin"), c + QStringLiteral("bin/")},
        {QStringLiteral("PercorsoImmagini"), c + QStringLiteral("immagini/")},
        // The warehouse the user works in (the demo's head office, with its
        // opening), as a user sets it once in "Magazzino corrente".
        {QStringLiteral("MagazzinoCorrente"), QStringLiteral("1")},
        // The lines of the document editors the user worked on last.
        {QStringLiteral("UltimaLineaDDT"), QStringLiteral("DDT1")},
        {QStringLiteral("UltimaLineaDDTCar"), QStringLiteral("DCAR1")},
        {QStringLiteral("UltimaLineaORDC"), QStringLiteral("ORDC1")},
        {QStringLiteral("UltimaLineaFT"), QStringLiteral("FT1")},
        {QStringLiteral("UltimaLineaFTCar"), QStringLiteral("FCAR1")},
        {QStringLiteral("UltimaLineaORDF"), QStringLiteral("ORDF1")},
        {QStringLiteral("UltimaLineaCorrisp"), QStringLiteral("CORR1")},
    };
}

// ---------------------------------------------------------------- InstallazioneDemo

InstallazioneDemo::InstallazioneDemo(const QString& cartella, const QString& sorgente)
    : cartella_(conBarra(QDir::cleanPath(QDir(cartella).absolutePath()))),
      sorgente_(conBarra(QDir::cleanPath(QDir(sorgente).absolutePath())))
{
}

bool InstallazioneDemo::fallisce(const QString& testo)
{
    errore_ = testo;
    return false;
}

bool InstallazioneDemo::esegui()
{
    diario_.clear();
    errore_.clear();
    if (!QDir().mkpath(cartella_)) return fallisce(QStringLiteral("Impossibile creare la cartella %1").arg(cartella_));
    return copiaProgrammi() && preparaCartelle() && preparaMotoreCondiviso() && preparaUtenti() && preparaArchivi();
}

bool InstallazioneDemo::preparaMotoreCondiviso()
{
    // The installed engine's root folder: the one holding firebird.msg.
    QStringList candidate;
    for (const QString& m : QDir(QStringLiteral("/usr/lib")).entryList(QStringList{QStringLiteral("*-linux-gnu")}, QDir::Dirs))
        candidate << QStringLiteral("/usr/lib/") + m + QStringLiteral("/firebird/3.0");
    candidate << QStringLiteral("/usr/lib/firebird/3.0");
    QString origine;
    for (const QString& d : candidate)
        if (QFileInfo::exists(d + QStringLiteral("/firebird.msg"))) {
            origine = d;
            break;
        }
    if (origine.isEmpty()) {
        diario_ << QStringLiteral("Cartella di Firebird non trovata: l'installazione serve un programma alla volta");
        return true;
    }
    const QString radice = cartella_ + QStringLiteral("firebird/");
    if (!QDir().mkpath(radice)) return fallisce(QStringLiteral("Impossibile creare la cartella %1").arg(radice));
    // Everything of the installed root but its settings, linked.
    for (const QString& nome : QDir(origine).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
        if (nome == QLatin1String("firebird.conf")) continue;
        const QString link = radice + nome;
        if (QFileInfo(link).isSymLink() || QFileInfo::exists(link)) continue;
        if (!QFile::link(origine + QLatin1Char('/') + nome, link))
            return fallisce(QStringLiteral("Impossibile creare il collegamento %1").arg(link));
    }
    const QByteArray impostazioni =
        "# Written by warfdemo: the embedded engine of the programs started with\n"
        "# FIREBIRD set to this folder shares the installation's archives with\n"
        "# the other programs of the machine (through the lock files of the\n"
        "# installation's \"lock\" folder), instead of holding them alone.\n"
        "ServerMode = Classic\n";
    const QString conf = radice + QStringLiteral("firebird.conf");
    QFile f(conf);
    if (!(f.open(QIODevice::ReadOnly) && f.readAll() == impostazioni)) {
        f.close();
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(impostazioni) != impostazioni.size())
            return fallisce(QStringLiteral("Impossibile scrivere %1").arg(conf));
        diario_ << QStringLiteral("Creato %1").arg(conf);
    }
    return true;
}

bool InstallazioneDemo::copiaProgrammi()
{
    if (QFileInfo(sorgente_).canonicalFilePath() == QFileInfo(cartella_).canonicalFilePath()) return true;
    QStringList file;
    if (QFileInfo(sorgente_ + QStringLiteral("warfhost")).isFile()) file << QStringLiteral("warfhost");
    // The electronic-receipt helper program lies beside the host.
    if (QFileInfo(sorgente_ + QStringLiteral("ZynOpenAPI")).isFile()) file << QStringLiteral("ZynOpenAPI");
    // So does the image helper program of the article pictures.
    if (QFileInfo(sorgente_ + QStringLiteral("Pixaro")).isFile()) file << QStringLiteral("Pixaro");
    // And the courier program of the GLS shipments.
    if (QFileInfo(sorgente_ + QStringLiteral("Corrivo")).isFile()) file << QStringLiteral("Corrivo");
    file << QDir(sorgente_).entryList(QStringList{QStringLiteral("*.so")}, QDir::Files, QDir::Name);
    if (!file.contains(QStringLiteral("warfhost")) || !file.contains(QStringLiteral("libWarf.so")))
        return fallisce(QStringLiteral("In %1 mancano warfhost o libWarf.so: compilare prima il progetto").arg(sorgente_));
    QString testo;
    for (const QString& f : file) {
        if (!copiaFile(sorgente_ + f, cartella_ + f, testo)) return fallisce(testo);
    }
    // The chart templates of the query tool go to the "report" folder of
    // the installation's "Directory bin", where the query tool looks.
    const QString report = QStringLiteral("report/"), destinazione = cartella_ + QStringLiteral("bin/report/");
    const QStringList modelli = QDir(sorgente_ + report).entryList(QDir::Files, QDir::Name);
    if (!modelli.isEmpty() && !QDir().mkpath(destinazione))
        return fallisce(QStringLiteral("Impossibile creare la cartella %1").arg(destinazione));
    for (const QString& f : modelli) {
        if (!copiaFile(sorgente_ + report + f, destinazione + f, testo)) return fallisce(testo);
    }
    diario_ << QStringLiteral("Copiati: %1").arg(file.join(QStringLiteral(", ")));
    if (!CopiaProgrammiInvioDemo(sorgente_, cartella_, diario_, testo)) return fallisce(testo);
    return true;
}

bool InstallazioneDemo::preparaCartelle()
{
    for (const char* c : {"user", "ditta", "listino", "tmp", "bin", "immagini", "lock"}) {
        if (!QDir().mkpath(cartella_ + QLatin1String(c)))
            return fallisce(QStringLiteral("Impossibile creare la cartella %1%2").arg(cartella_, QLatin1String(c)));
    }
    for (const char* c : {"ditta/dati.ini", "listino/dati.ini"}) {
        const QString f = cartella_ + QLatin1String(c);
        if (QFileInfo::exists(f)) continue;  // may name a server: left as it is
        QFile ini(f);
        if (!ini.open(QIODevice::WriteOnly)) return fallisce(QStringLiteral("Impossibile creare %1").arg(f));
        diario_ << QStringLiteral("Creato %1").arg(f);
    }
    // The receipt helper's settings: the service address of each
    // environment (a receipt service of the machine for the tests' one).
    const QString zyn = cartella_ + QStringLiteral("ZynOpenAPI.ini");
    if (!QFileInfo::exists(zyn)) {
        QFile ini(zyn);
        const QByteArray testo = "; The address of the receipt service of each environment, and the seconds\n"
                                 "; an answer may take.\n"
                                 "[TEST]\nIndirizzo=http://127.0.0.1:8089\nAttesa=60\n"
                                 "[PRODUZIONE]\nIndirizzo=\nAttesa=60\n";
        if (!ini.open(QIODevice::WriteOnly) || ini.write(testo) != testo.size())
            return fallisce(QStringLiteral("Impossibile creare %1").arg(zyn));
        diario_ << QStringLiteral("Creato %1").arg(zyn);
    }
    // The pictures of the save button: green with nothing pending, red
    // while changes are pending.
    QDir().mkpath(cartella_ + QStringLiteral("Grafica"));
    const std::pair<const char*, QColor> glifi[] = {{"Grafica/Verde.bmp", QColor(0, 160, 0)},
                                                    {"Grafica/Rosso.bmp", QColor(200, 0, 0)}};
    for (const auto& [nome, colore] : glifi) {
        const QString f = cartella_ + QLatin1String(nome);
        if (QFileInfo::exists(f)) continue;
        QImage img(16, 16, QImage::Format_RGB32);
        img.fill(QColor(240, 240, 240));
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(colore);
        p.setPen(colore.darker());
        p.drawEllipse(2, 2, 12, 12);
        p.end();
        if (!img.save(f, "BMP")) return fallisce(QStringLiteral("Impossibile creare %1").arg(f));
        diario_ << QStringLiteral("Creato %1").arg(f);
    }
    return true;
}

bool InstallazioneDemo::preparaUtenti()
{
    const QString file = cartella_ + QStringLiteral("user/user.fdb");
    plat::Database db;
    db.databaseName = file;
    db.params = QStringList{QStringLiteral("user_name=SYSDBA")};
    try {
        if (QFileInfo::exists(file)) {
            db.connect();
        } else {
            db.create(4096);
            diario_ << QStringLiteral("Creato database utenti %1").arg(file);
        }
        warf::Schema schema;
        warf::DichiaraSchemaUtenti(schema);
        const warf::SchemaChanges fatto = warf::applySchema(db, schema);
        if (!fatto.empty())
            diario_ << QStringLiteral("Database utenti: ") + ConteggioModifiche(fatto);

        const auto parametri = ParametriDemo(cartella_);
        for (const UtenteDemo& u : UtentiDemo()) {
            plat::Transaction tr(&db);
            tr.start();
            plat::Statement cerca(&db, &tr);
            cerca.setSql(QStringLiteral("SELECT CODICE FROM UTENTI WHERE CODICE = :CODICE"));
            cerca.setParam(QStringLiteral("CODICE"), u.codice);
            cerca.execQuery();
            const bool esiste = !cerca.eof();
            cerca.close();
            if (esiste) {
                tr.commit();
                continue;
            }
            plat::Statement ins(&db, &tr);
            ins.setSql(QStringLiteral("INSERT INTO UTENTI (CODICE, NOMEUTENTE, PWDUTENTE, DITTA, PROFILOSICUREZZA, "
                                      "QORVINE) VALUES (:CODICE, :NOME, :PWD, :DITTA, :PROFILO, :QORVINE)"));
            ins.setParam(QStringLiteral("CODICE"), u.codice);
            ins.setParam(QStringLiteral("NOME"), u.nome);
            ins.setParam(QStringLiteral("PWD"), u.password.isEmpty() ? QVariant() : QVariant(u.password));
            ins.setParam(QStringLiteral("DITTA"), DittaDemo());
            ins.setParam(QStringLiteral("PROFILO"), u.profilo);
            ins.setParam(QStringLiteral("QORVINE"), testoQorvine(DittaDemo(), parametri));
            ins.execute();
            // Rows of a user code left over from a user removed by hand
            // would mix with the new ones.
            plat::Statement pulisci(&db, &tr);
            pulisci.setSql(QStringLiteral("DELETE FROM TABQORVINE WHERE UTENTE = :UTENTE"));
            pulisci.setParam(QStringLiteral("UTENTE"), u.codice);
            pulisci.execute();
            int progressivo = 0;
            for (const auto& p : parametri) {
                plat::Statement par(&db, &tr);
                par.setSql(QStringLiteral("INSERT INTO TABQORVINE (UTENTE, INTESTAZIONE, PARAMETRO, VALORE, PROGRESSIVO) "
                                          "VALUES (:UTENTE, :INTESTAZIONE, :PARAMETRO, :VALORE, :PROGRESSIVO)"));
                par.setParam(QStringLiteral("UTENTE"), u.codice);
                par.setParam(QStringLiteral("INTESTAZIONE"), DittaDemo());
                par.setParam(QStringLiteral("PARAMETRO"), p.first);
                par.setParam(QStringLiteral("VALORE"), p.second);
                par.setParam(QStringLiteral("PROGRESSIVO"), ++progressivo);
                par.execute();
            }
            tr.commit();
            diario_ << QStringLiteral("Creato utente %1 (%2)").arg(u.codice).arg(u.nome);
        }
        db.disconnect();
    } catch (const plat::DbError& e) {
        return fallisce(QStringLiteral("Errore sul database utenti %1: %2").arg(file, e.text()));
    }
    return true;
}

bool InstallazioneDemo::preparaArchivi()
{
    // The connection routine reports a creation with a message and asks for
    // a server when it finds none: here nothing may wait for an answer.
    plat::ScriptedMessages messaggi;
    plat::ModalDriver dialoghi([](plat::Form& f) { f.setModalResult(plat::mrCancel); });

    struct Archivio {
        QString nome;
        QString cartella;
        void (*dichiara)(warf::Schema&);
    };
    const Archivio archivi[] = {
        {QStringLiteral("ditta"), cartella_ + QStringLiteral("ditta/"), &DichiaraSchemaDitta},
        {QStringLiteral("listino"), cartella_ + QStringLiteral("listino/"), &DichiaraSchemaListino},
    };
    plat::Database db[2];
    for (int i = 0; i < 2; ++i) {
        const Archivio& a = archivi[i];
        messaggi.clear();
        if (!warf::ApriDatabaseDaIni(db[i], a.cartella, QStringLiteral("archivio.fdb"))) {
            return fallisce(QStringLiteral("Impossibile aprire o creare l'archivio %1archivio.fdb: %2")
                                .arg(a.cartella, messaggi.texts().join(QStringLiteral("; "))));
        }
        if (messaggi.contains(QStringLiteral("Effettuata creazione data base")))
            diario_ << QStringLiteral("Creato archivio %1 %2").arg(a.nome, db[i].databaseName);
        try {
            warf::Schema schema;
            a.dichiara(schema);
            if (i == 0) warf::ConvertiSegnapostoScadenze(db[i]);
            if (i == 0) warf::RinumeraBancheDemo(db[i]);
            const warf::SchemaChanges fatto = warf::applySchema(db[i], schema);
            if (!fatto.empty())
                diario_ << QStringLiteral("Archivio %1: ").arg(a.nome) + ConteggioModifiche(fatto);
        } catch (const plat::DbError& e) {
            return fallisce(QStringLiteral("Errore nella struttura dell'archivio %1: %2").arg(a.nome, e.text()));
        }
    }
    try {
        InserisciDatiEsempio(db[0], db[1]);
        // The note print's layouts in the program folder and a note of three pages.
        CaricaStampaDDTDemo(db[0], cartella_ + QStringLiteral("bin/"));
        // The order print's layouts and two orders to print (30 and 3 rows).
        CaricaStampaOrdCDemo(db[0], cartella_ + QStringLiteral("bin/"));
        // The catalogue's layouts, report types and two inquiries.
        CaricaCatalogoDemo(db[0], cartella_ + QStringLiteral("bin/"));
        // Kit orders to launch, work units and closed steps of an outside
        // processor, with their layouts and label template.
        CaricaLanciOrdiniDemo(db[0], cartella_ + QStringLiteral("bin/"));
        // The supplier order's layouts (the second on size-grid lines) and an order to print.
        CaricaStampaOrdFDemo(db[0], db[1], cartella_ + QStringLiteral("bin/"));
        // The invoices' layouts: sales, accompanying and purchase.
        CaricaStampaFattureDemo(cartella_ + QStringLiteral("bin/"));
        // The retail receipt's layout.
        CaricaStampaCorrDemo(cartella_ + QStringLiteral("bin/"));
        // The electronic invoices issued, sent and shown by admin.
        PreparaFTElettronicaDemo(db[0], cartella_);
        // The label sheet and the label printers' templates.
        CaricaEtichetteDemo(cartella_ + QStringLiteral("bin/"));
        // The courier's settings, labels raw on the test label queue, and a
        // note and an invoice with cash on delivery to ship.
        CaricaGlsDemo(db[0], cartella_, QStringLiteral("ETICHETTE"));
        // The partner orders on the partner's local services.
        CaricaOrdiniPartnerDemo(db[0], cartella_);
        CaricaRegolarizzazioneDemo(db[0], cartella_ + QStringLiteral("immagini/"));
        // Two received electronic invoices in the received folder and their log rows.
        CaricaRicevuteDemo(db[0], cartella_ + QStringLiteral("ricevute/"), QDate::currentDate());
    } catch (const plat::DbError& e) {
        return fallisce(QStringLiteral("Errore nei dati di esempio: %1").arg(e.text()));
    }
    for (plat::Database& d : db) d.disconnect();
    // The progressives from the movements the loaders wrote.
    QString testo;
    if (!RicalcolaProgressiviDemo(archivi[0].cartella, testo)) return fallisce(testo);
    return true;
}

} // namespace warfdemo
