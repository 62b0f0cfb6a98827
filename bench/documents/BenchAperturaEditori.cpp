// The document editors' openings on a large archive: for each editor that
// stands on the editors' skeleton (sales invoices, transport notes,
// customer orders, supplier orders, receipts), 100,000 headers of its kind
// generated on the user's line (one in ten on another line) over 2,000
// customers or suppliers, and one document of 20 rows among them. Two
// figures per editor, each against the same floor, the first page of the
// list statement the window composed read by a fresh query of the same
// connection (its rows as many as the grid showed):
//   bench_apertura_editori_<kind>: the time from creating the editor window
//     to the first painted rows of its list grid (bench_lista_ordc's
//     measure);
//   bench_apertura_editori_<kind>_documento: on the shown window standing on
//     the document of 20 rows, the time from the key that opens a document
//     from the list (F12 on the list grid: the list reopened on the
//     document, its lock, its rows read into the rows frame) to the first
//     paint of its rows grid, the rows then closed outside the time; its
//     floor is what opening the rows needs, each statement prepared once as
//     the editor keeps its own: the same list statement read from the
//     document on (what a list reopened at the document reads while the
//     rows page hides it: its rows before are read when the list shows
//     again), the editor's lock in its least form (the lock row written and
//     committed, the header and rows read by a transaction that refuses an
//     uncommitted writer) with the 20 rows read by that same read.
// Each prints INFO against its floor, and <name>_nuda against the floor
// plus the same widgets built bare (bench/FinestraNuda.h: the whole window
// for the opening; for the document, whose rows page the window shows
// again, the copy's paint once it is shown again, its table painted by the
// cell painter the window's rows grid paints by), RATIO goal 1.5 for the
// opening. The document's goal is RATIO <name>_riavvio_nuda, goal 1.5: its
// _nuda floor (then INFO) and the restart of the context's main
// transaction, a read-write snapshot one, which the list's refresh at every
// F12 ends and the rows' read starts again, where the kind reads its rows on
// it (a read-write start writes the archive's header page, at once where
// writes are forced); a kind that reads them on the attachment's read
// transaction starts none, and its floor holds none: every kind does now
// (its rows, its header's reads and the checks of its rows' opening).
//
// Each side takes a few milliseconds: 21 runs by default, so that the
// medians hold on a busy machine (seven read the openings 0.93 to 1.12 at
// load 9 to 13, 21 read them 1.02 to 1.11, against 1.05 to 1.09 quiet).
//
// Usage: bench_apertura_editori [documents per kind] [runs] (default 100000, 21).
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/invoices/editor/FattureForm.h"
#include "documents/receipts/editor/CorrispForm.h"
#include "documents/supplier_orders/editor/OrdFForm.h"
#include "documents/transport_notes/editor/DDTForm.h"
#include "framework/context/TabXForm.h"
#include "framework/ui/grid/DelegatoCelle.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/format/Format.h"

namespace {

using misure_documenti::Archivio;

constexpr int RigheDocumento = 20;
constexpr int Controparti = 2000;

// One editor's kind: its headers and rows tables, the user's line and the
// window.
struct Genere {
    const char* Nome;      // the figures' name
    const char* Tabella;   // the header table, its ID generator
    const char* Generatore;
    const char* Linea;     // the user's line and its default type
    const char* Tipo;
    const char* Prefisso;  // the counterpart codes (B: customers, F: suppliers)
    const char* Stati;     // the state columns and their values
    const char* ValoriStati;
    const char* TabellaRighe;
    const char* ColonnaDocumento;
    const char* ColonnaQuantita;
    std::function<warf::TEditorDocumento*(warf::TTabXForm**)> Crea;
    // The kind reads its rows on the attachment's read transaction while the
    // context's main one is not active (TImpostazioniRighe::CaricaSenzaAvvio):
    // its F12, whose list refresh ends the main transaction, starts none.
    bool RigheSenzaAvvio = false;
};

// `documenti` headers of `g` numbered 1, 2, ... over the last 700 days of
// 2024, one in ten on another line; then one more, the newest, with 20
// rows of ART1: its ID.
qint64 GeneraDocumenti(Archivio& a, const Genere& g, int documenti)
{
    const QString colonne = QStringLiteral("ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, ") +
                            QLatin1String(g.Stati);
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO %2 (%3) VALUES (GEN_ID(%4, 1), IIF(MOD(:I, 10) = 0, '%5X', '%5'), "
                         "DATEADD(-MOD(:I, 700) DAY TO DATE '2024-12-31'), LPAD(:I, 6, '0'), '%6', "
                         "'%7' || LPAD(MOD(:I, %8) + 1, 6, '0'), %9); I = I + 1; END END")
              .arg(documenti)
              .arg(QLatin1String(g.Tabella), colonne, QLatin1String(g.Generatore), QLatin1String(g.Linea),
                   QLatin1String(g.Tipo), QLatin1String(g.Prefisso))
              .arg(Controparti)
              .arg(QLatin1String(g.ValoriStati)));
    const qint64 id = a.val(QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(QLatin1String(g.Generatore))).toLongLong();
    a.sql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3, '%4', DATE '2024-12-31', '999999', '%5', '%6', %7)")
              .arg(QLatin1String(g.Tabella), colonne)
              .arg(id)
              .arg(QLatin1String(g.Linea), QLatin1String(g.Tipo), QLatin1String(g.Prefisso) + QStringLiteral("000001"),
                   QLatin1String(g.ValoriStati)));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO %2 (%3, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, %4, PREZZOUNITARIO, IMPORTO, CODIVA) "
                         "VALUES (%5, :I, 'ART1', 'Riga numero ' || :I, 'PZ', 2, 10.5, 21, 22); I = I + 1; END END")
              .arg(RigheDocumento)
              .arg(QLatin1String(g.TabellaRighe), QLatin1String(g.ColonnaDocumento), QLatin1String(g.ColonnaQuantita))
              .arg(id));
    return id;
}

// The editor `f` shown, its list painted, within 20 seconds.
bool Mostra(warf::TEditorDocumento& f)
{
    QElapsedTimer t;
    t.start();
    banco::PrimoDisegno disegno(f.GridLista->viewport(), t);
    f.resize(1200, 800);
    f.show();
    while (disegno.ms_ < 0 && t.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return disegno.ms_ >= 0;
}

void Tasto(warf::TEditorDocumento& f, int tasto)
{
    QKeyEvent e(QEvent::KeyPress, tasto, Qt::NoModifier);
    QCoreApplication::sendEvent(f.GridLista, &e);
}

void MisuraEditore(banco::Banco& b, Archivio& a, const Genere& g, qint64 id, int volte)
{
    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    const QByteArray nome = QByteArrayLiteral("bench_apertura_editori_") + g.Nome;
    const QByteArray nomeDocumento = nome + QByteArrayLiteral("_documento");
    // The regions' instruction counts under callgrind (bench/Banco.h):
    // <kind>-apertura-ripittura, the opening's copy shown again; then the
    // document's <kind>-documento-lavoro (F12 to the painted rows),
    // -lista and -blocco (the floor's statements) and -ripittura (the
    // copy's paint shown again).
    banco::NomeConta = std::string(g.Nome) + "-apertura";

    const misure_documenti::TempiLista m = misure_documenti::MisuraAperturaLista(db, volte, [&] { return g.Crea(slot); });
    if (!m.Aperta) b.Fallito(nome.constData(), QStringLiteral("the list did not open"));
    banco::Banco::Dettaglio("%s: list of %d rows by %d columns; the window's construction %.2f ms; the main thread's "
                            "processor time to the painted rows %.2f ms; %d widgets made, %d of them shown",
                            nome.constData(), m.Pagina, m.Colonne, m.Costruzione, m.Processore, m.Widget, m.Visibili);
    b.Controlla(nome.constData(), 0);   // a message the opening showed ends the bench
    // The opening starts its list's transaction inside its time: the
    // bound's fetch is timed from just before its own start.
    banco::FiguraFinestra(b, nome.constData(), "the list statement's first page read by a fresh query", m.Copia,
                          m.Corse, 1.5, true);

    std::unique_ptr<warf::TEditorDocumento> f(g.Crea(slot));
    if (!Mostra(*f)) b.Fallito(nomeDocumento.constData(), QStringLiteral("the list was never painted"));
    int mostrate = -1, pagina = -1, righeLette = -1;
    qint64 primaLista = -1;   // the first list row the floor read
    std::vector<double> chiusure;
    banco::Sagoma documento;   // the window as it shows the rows, for their bare copy
    bool testiCopiati = false;  // its rows grid's texts copied into it
    // Beyond the list reopened, opening the rows takes the document's lock and
    // reads its rows. The lock is the editor's own (the lock row naming the lock
    // transaction committed, then the header and the rows read by a transaction
    // that reads no version but the last, which refuses a document another
    // transaction has written and not committed) in its least form: the row
    // written by one plain UPDATE OR INSERT (with no look-up of a live holder:
    // the row names a lock transaction already ended, the window's last, and the
    // editor skips that look-up too for a lock it ended itself), and the check's
    // read of the header and the rows that of the rows themselves, one join of
    // the header and its rows, so the rows are read once. Each statement is
    // prepared once as the editor's are. The lock transaction starts, and its
    // number is read, outside the time; it ends with the rows' closing. The lock
    // row the window left is put back after each run, outside the time, so that
    // the window's next lock meets its own row as it would without the floor
    // between.
    const warf::TDescrittoreDocumento& d = f->Descrittore;
    const QString tabellaBlocco = d.TabellaTestata.trimmed().toUpper();
    plat::Transaction trBlocco(&db), trRiga(&db), trVerifica(&db);
    trBlocco.params = plat::readOnlyCommittedParams();
    trRiga.params = {QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version"),
                     QStringLiteral("isc_tpb_nowait")};
    trVerifica.params = warf::ParametriVerificaBlocco();
    plat::Statement numero(&db, &trBlocco), riga(&db, &trRiga), righe(&db, &trVerifica);
    numero.setSql(QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE"));
    riga.setSql(QStringLiteral("UPDATE OR INSERT INTO BLOCCHIDOCUMENTI (TABELLA, IDDOCUMENTO, TRANSAZIONE, ATTACCO, "
                               "UTENTEDB, DATAORA) VALUES (:TABELLA, :ID, :N, CURRENT_CONNECTION, CURRENT_USER, "
                               "CURRENT_TIMESTAMP) MATCHING (TABELLA, IDDOCUMENTO)"));
    righe.setSql(QStringLiteral("SELECT R.* FROM %1 T JOIN %2 R ON R.%3 = T.ID WHERE T.ID = :ID ORDER BY R.NRIGA")
                     .arg(d.TabellaTestata, d.TabellaRighe, d.ColonnaDocumento));
    // The window's lock row, read before a run of the floor and written back
    // after it (outside the time).
    plat::Transaction trRipristino(&db);
    plat::Statement rigaLetta(&db, &trRipristino), rigaRimessa(&db, &trRipristino);
    rigaLetta.setSql(QStringLiteral("SELECT TRANSAZIONE, ATTACCO, UTENTEDB, DATAORA FROM BLOCCHIDOCUMENTI "
                                    "WHERE TABELLA = :TABELLA AND IDDOCUMENTO = :ID"));
    rigaRimessa.setSql(QStringLiteral("UPDATE BLOCCHIDOCUMENTI SET TRANSAZIONE = :T, ATTACCO = :A, UTENTEDB = :U, "
                                      "DATAORA = :D WHERE TABELLA = :TABELLA AND IDDOCUMENTO = :ID"));
    QString difettoBlocco;   // what the floor's lock left otherwise than the window's
    // The context's main transaction, a read-write snapshot one: the list's
    // refresh at every F12 ends it and the rows' read starts it again, where
    // the kind reads its rows on it, and a read-write transaction's start
    // writes the archive's header page, at once where writes are forced. The
    // least work of such a kind's F12 holds that restart too: it runs after
    // the floor's statements, timed apart, and the goal line
    // (<kind>_documento_riavvio_nuda) adds it to them.
    plat::Transaction trPrincipale(&db);
    trPrincipale.params = {QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
    std::vector<double> conRiavvio;   // each run of the floor with the restart
    banco::PerCorsa conRiavvioContate;   // the same, by counted iteration
    // The list from the document on by a query kept prepared across runs,
    // as the window keeps its list's statement from the key on.
    plat::Transaction trLista(&db);
    plat::Query letturaLista(&db, &trLista);
    const char* pavimentoDocumento =
        "the list statement read from the document on by a query kept prepared, the document's lock row written "
        "and committed by one prepared statement, and the header and rows read by one join on a transaction that "
        "reads no version but the last (the lock's check and the rows' read at once)";
    banco::NomeConta = std::string(g.Nome) + "-documento";
    // The rows page is made and first shown at the warm-up's F12: each run
    // shows it again and paints it, as the bare copy shown again does (its
    // first show would polish and lay out widgets the window has ready);
    // the copy runs after each F12, the floor between (bench/FinestraNuda.h).
    banco::CopiaAlternata copia(documento, banco::Limite::DallaRimostra);
    const banco::Banco::Esito esito = b.Misure(
        nomeDocumento.constData(), pavimentoDocumento, volte,
        [&] {
            const double lista = misure_documenti::PaginaListaDa(letturaLista, m, id, primaLista);
            trRipristino.start();
            rigaLetta.setParam(QStringLiteral("TABELLA"), tabellaBlocco);
            rigaLetta.setParam(QStringLiteral("ID"), id);
            rigaLetta.execQuery();
            const bool rigaFinestra = !rigaLetta.eof();
            QVariantList finestra;
            if (rigaFinestra)
                for (int i = 0; i < 4; ++i) finestra << (rigaLetta.field(i).isNull() ? QVariant() : rigaLetta.field(i).v);
            rigaLetta.close();
            trRipristino.commit();
            trBlocco.start();
            numero.execQuery();
            const qint64 detentore = numero.field(0).asInt64();
            numero.close();
            QElapsedTimer t;
            t.start();
            BANCO_CONTA_INIZIO();
            trRiga.start();
            riga.setParam(QStringLiteral("TABELLA"), tabellaBlocco);
            riga.setParam(QStringLiteral("ID"), id);
            riga.setParam(QStringLiteral("N"), detentore);
            riga.execQuery();
            riga.close();
            trRiga.commit();
            trVerifica.start();
            righe.setParam(QStringLiteral("ID"), id);
            righeLette = 0;
            for (righe.execQuery(); !righe.eof(); righe.next()) ++righeLette;
            righe.close();
            trVerifica.commit();
            BANCO_CONTA_FINE("-blocco");
            const double ms = lista + banco::Millisecondi(t);
            QElapsedTimer tRiavvio;
            tRiavvio.start();
            BANCO_CONTA_INIZIO();
            if (!g.RigheSenzaAvvio) trPrincipale.restart();
            BANCO_CONTA_FINE("-riavvio");
            conRiavvio.push_back(ms + (g.RigheSenzaAvvio ? 0.0 : banco::Millisecondi(tRiavvio)));
            conRiavvioContate.Segna(conRiavvio.back());
            // The lock row checked, then the window's put back and the lock
            // transaction ended: the rows closed, outside the time.
            trRipristino.start();
            rigaLetta.execQuery();
            const qint64 scritto = rigaLetta.eof() ? 0 : rigaLetta.field(0).asInt64();
            rigaLetta.close();
            difettoBlocco = scritto == detentore ? QString()
                                                 : QStringLiteral("the floor's lock row names transaction %1, not %2")
                                                       .arg(scritto)
                                                       .arg(detentore);
            if (rigaFinestra) {
                for (const auto& [nomeParametro, valore] :
                     {std::pair{"T", finestra[0]}, std::pair{"A", finestra[1]}, std::pair{"U", finestra[2]},
                      std::pair{"D", finestra[3]}})
                    rigaRimessa.setParam(QLatin1String(nomeParametro), valore);
                rigaRimessa.setParam(QStringLiteral("TABELLA"), tabellaBlocco);
                rigaRimessa.setParam(QStringLiteral("ID"), id);
                rigaRimessa.execQuery();
                rigaRimessa.close();
            }
            trRipristino.commit();
            trBlocco.rollback();
            return ms;
        },
        [&] {
            mostrate = pagina = -1;
            // Stand on the document as an editor opened on it does: the list
            // read around it, not walked from its start.
            if (f->IdListaCorrente() != QString::number(id)) f->AggiornaLista(QString::number(id));
            if (f->IdListaCorrente() != QString::number(id)) return 0.0;
            // With WARF_BENCH_SCHERMATE naming a folder, the first run's window
            // is saved there as the list shows it, as the rows show and back.
            static const QString schermate = qEnvironmentVariable("WARF_BENCH_SCHERMATE");
            const bool salva = !schermate.isEmpty() && mostrate == -1 && chiusure.empty();
            auto schermata = [&](const char* fase) {
                if (salva) f->grab().save(schermate + QStringLiteral("/%1-%2.png").arg(QLatin1String(g.Nome), QLatin1String(fase)));
            };
            schermata("1-lista");
            QElapsedTimer t;
            t.start();
            banco::PrimoDisegno disegno(f->GridTesto->viewport(), t);
            BANCO_CONTA_INIZIO();
            Tasto(*f, Qt::Key_F12);
            while (disegno.ms_ < 0 && t.elapsed() < 20000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            BANCO_CONTA_FINE("-lavoro");
            const double ms = disegno.ms_;
            pagina = f->NoteBook->currentIndex();
            mostrate = f->GridTesto->model() ? f->GridTesto->model()->rowCount() : 0;
            documento = banco::CalcoFinestra(f.get());
            testiCopiati = banco::TestiCelle(documento, *f->GridTesto);
            if (dynamic_cast<warf::TDelegatoCelle*>(f->GridTesto->itemDelegate()))
                copia.Pittore = [](QAbstractItemView* v) { return new warf::TDelegatoCelle(v); };
            schermata("2-righe");
            chiusure.push_back(banco::Cronometra([&] { f->ChiudiRighe(); }));
            if (salva) {
                QCoreApplication::processEvents();
                schermata("3-ritorno");
            }
            return ms;
        },
        [&]() -> QString {
            if (!difettoBlocco.isEmpty()) return difettoBlocco;
            if (pagina >= 0 && !testiCopiati) return QStringLiteral("the rows grid's texts were not copied for its bare copy");
            if (righeLette >= 0 && righeLette != RigheDocumento)   // once the floor ran
                return QStringLiteral("the floor read %1 rows of %2").arg(righeLette).arg(RigheDocumento);
            if (primaLista >= 0 && primaLista != id)
                return QStringLiteral("the floor's list read from the document on began at ID %1, not %2")
                    .arg(primaLista)
                    .arg(id);
            if (pagina < 0) return QStringLiteral("the document is not in the list");
            if (pagina != warf::TEditorDocumento::PaginaTesto) return QStringLiteral("the rows page did not open");
            if (mostrate != RigheDocumento)
                return QStringLiteral("%1 rows shown of %2").arg(mostrate).arg(RigheDocumento);
            if (f->NoteBook->currentIndex() != warf::TEditorDocumento::PaginaLista)
                return QStringLiteral("the rows did not close back to the list");
            return {};
        },
        true, copia.Seguito());
    banco::Banco::Dettaglio("%s: the rows' closing back to the list (outside the time) %.2f ms", nomeDocumento.constData(),
                            banco::Mediana(chiusure));
    // The copy's table shows the rows grid's own texts (TestiCelle, taken
    // as the window showed them), and, where the rows grid paints its cells
    // by the module's cell painter, which lays each text out once where the
    // style's lays it out three times, it is painted so too (its Pittore,
    // set at the F12): else its paint is more than the window's.
    // The floor and the copy's paint (INFO <kind>_documento_nuda), and with
    // the main transaction's restart the goal (RATIO ..._riavvio_nuda).
    b.Pavimento(nomeDocumento.constData(), pavimentoDocumento);
    b.Informazione(nomeDocumento.constData(), esito);
    const QByteArray nuda = nomeDocumento + QByteArrayLiteral("_nuda");
    const QByteArray riavvio = nomeDocumento + QByteArrayLiteral("_riavvio_nuda");
    QString perche;
    const double limite =
        banco::DettaglioCopiaNuda(nomeDocumento.constData(), copia.Tempo(), esito.Pavimento, esito.Lavoro, &perche);
    if (!(limite > 0)) b.Fallito(nuda.constData(), perche);
    b.Pavimento(nuda.constData(), "the floor of its INFO line and the paint of the same widgets built bare, shown again "
                                  "(bench/FinestraNuda.h), each from the same iteration");
    b.Informazione(nuda.constData(), esito.Lavori, banco::LimitiPerCorsa(copia.Tempo(), esito, false), limite);
    const double conIlRiavvio = banco::Mediana(conRiavvio);
    banco::Banco::Dettaglio("%s: the floor with the main transaction's restart %.2f ms (the floor alone %.2f ms)",
                            riavvio.constData(), conIlRiavvio, esito.Pavimento);
    b.Pavimento(riavvio.constData(), g.RigheSenzaAvvio
                                         ? "the floor of its _nuda line: the kind's F12 starts no main transaction, its "
                                           "rows read on the attachment's read transaction"
                                         : "the floor of its _nuda line with the restart of the context's main "
                                           "transaction, a read-write snapshot one, as the F12 ends it and the rows' "
                                           "read starts it again");
    b.Rapporto(riavvio.constData(), esito.Lavori, banco::LimitiPerCorsa(copia.Tempo(), conRiavvioContate.Valori()), 1.5,
               limite - esito.Pavimento + conIlRiavvio);
    f->close();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_apertura_editori");
    plat::setLibraryFormats();
    const auto [documenti, volte] = misure_documenti::RigheEVolte(argc, argv, 100000, 21);

    Archivio a;
    a.SetUp();
    a.preparaFatture();
    a.ordiniFornitori();
    a.preparaCorrispettivi();
    for (const auto& [parametro, linea] : {std::pair{"UltimaLineaDDT", "DDT1"}, std::pair{"UltimaLineaORDC", "ORD"},
                                           std::pair{"UltimaLineaORDF", "OFB"}})
        a.inst.setUserParameter(a.utente, QStringLiteral("DITTA"), QLatin1String(parametro), QLatin1String(linea));
    warf::TTabXForm** slot = a.contesto(a.utente);
    (*slot)->CartellaProgramma = a.inst.programFolder();

    const std::vector<Genere> generi{
        {"fatture", "FATTURE", "IDFATTURECOUNTER", "FT1", "FTV", "B", "SCARICATO, PAGATO, STAMPATO, REGISTRATO",
         "0, '0', '0', '0'", "RIGHE", "CODICEFATTURA", "QUANTITA",
         [](warf::TTabXForm** s) { return new warf::TFattureForm(nullptr, s, false); }, true},
        {"ddt", "DDT", "IDDDTCOUNTER", "DDT1", "DDTV", "B", "SCARICATO, FATTURATO, STAMPATO", "0, 0, '0'", "RIGHEDDT",
         "CODICEDOCUMENTO", "QUANTITAINCIFRE", [](warf::TTabXForm** s) { return new warf::TDDTForm(nullptr, false, s); },
         true},
        {"ordc", "ORDC", "IDORDCCOUNTER", "ORD", "ORDV", "B", "FATTURATO, STAMPATO, SCARICATO, OPERATORE, TOTALEIMPONIBILE",
         "0, '0', 0, 1, 100", "RIGHEORDC", "CODICEDOCUMENTO", "QUANTITAINCIFRE",
         [](warf::TTabXForm** s) { return new warf::TOrdCForm(nullptr, s); }, true},
        {"ordf", "ORDF", "IDORDFCOUNTER", "OFB", "OFBV", "F", "FATTURATO, STAMPATO, SCARICATO, OPERATORE, TOTALEIMPONIBILE",
         "0, '0', 0, 1, 100", "RIGHEORDF", "CODICEDOCUMENTO", "QUANTITAINCIFRE",
         [](warf::TTabXForm** s) { return new warf::TOrdFForm(nullptr, s); }, true},
        {"corrisp", "CORRISP", "IDCORRISPCOUNTER", "CO1", "CO1V", "B",
         "FATTURATO, STAMPATO, SCARICATO, OPERATORE, TOTALEIMPONIBILE, TOTALEIVATO", "0, '0', 0, 1, 100, 122", "RCORRISP",
         "CODICEDOCUMENTO", "QUANTITAINCIFRE", [](warf::TTabXForm** s) { return new warf::TCorrispForm(nullptr, s); },
         true},
    };

    QElapsedTimer g;
    g.start();
    for (const char* p : {"B", "F"}) {
        const char* tabella = *p == 'B' ? "CLIENTI" : "FORNITO";
        a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                             "INSERT INTO %2 (CODICE, RAGSOC, CODIVAABITUALE) VALUES ('%3' || LPAD(:I, 6, '0'), "
                             "'Intestatario numero ' || :I, '22'); I = I + 1; END END")
                  .arg(Controparti)
                  .arg(QLatin1String(tabella), QLatin1String(p)));
    }
    std::vector<qint64> ids;
    for (const Genere& k : generi) ids.push_back(GeneraDocumenti(a, k, documenti));
    std::fprintf(stderr, "archive: %d documents of each kind over %d customers and %d suppliers made in %.1f s\n", documenti,
                 Controparti, Controparti, double(g.elapsed()) / 1000.0);

    for (size_t i = 0; i < generi.size(); ++i) MisuraEditore(b, a, generi[i], ids[i], volte);
    a.TearDown();
    return 0;
}
