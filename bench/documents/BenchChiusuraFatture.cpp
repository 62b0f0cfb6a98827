// Closing the rows of a large sales invoice: an accompanying invoice of 500
// rows (ART1 with its linked article ART2 on the row after it, both with a
// second unit given in the row notes, stock enough in the warehouse, the
// customer under a declaration of intent with a plafond far from reached)
// with the row checks 1 to 8, the negative-stock warning of its line, the
// line's compulsory second unit and the plafond all on, closed without
// changes (so without its store) from the rows page back to the list. The
// floor, measured in the same run, is what the checks must read at least
// (INFO: the closing reloads the list too),
// in one read-only transaction (as the checks' own), fetched to the end,
// the values left as fetched (the rows in their key's order, read by the
// key with no sort), each statement prepared at the first run and
// kept (the editor keeps the checks' statements and its list's prepared
// from one closing to the next): the rows joined to their articles (the
// engine telling, for the second unit, whether the notes lack it) and to
// their stock rows, the header with its line and customer and the
// plafond's total (the exempt rows under the letter); the goal is held
// beside those reads and the list statement's first page (`_lista`). Beside
// it too,
// each step of the closing, the checks alone as the window calls them
// (each of them timed), the engine's own lock and release of the same
// header and rows, and a print of the rows and the header the last closing
// left.
//
// Usage: bench_chiusura_fatture [rows] [runs] (default 500, 7).
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/core/controlli/ControlliRigheDocumento.h"
#include "documents/core/lert/DMLert.h"
#include "documents/invoices/editor/FattureForm.h"
#include "documents/invoices/rows/FrameFattureTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"

namespace {

using namespace misure_documenti;

// The least the checks must read of this invoice: its rows with their
// articles (the row checks, the linked articles, the second unit: whether
// the article wants it and the row's notes lack it, as the engine tells
// without handing the notes over) and their stock at the warehouse (the
// negative-stock check sums it from the rows), its header with its line
// and customer (the negative-stock check, the second unit, the plafond)
// and the plafond's total, the exempt rows of the customer's invoices and
// open notes under the letter.
QStringList istruzioniControlli()
{
    return {
        QStringLiteral("SELECT R.NRIGA, R.CODICEARTICOLO, R.ESTENSIONECODICE, R.QUANTITA, R.PREZZOUNITARIO, R.CODIVA, "
                       "R.AGENTE, R.PERCPROVVIGIONE, IIF(A.UDM2 IS NOT NULL AND COALESCE(R.NOTE,'') NOT CONTAINING "
                       "'<Q UDM2=', 1, 0), A.CODICE, A.CODICEARTCOLL, A.ESTCODICEARTCOLL, C.QUANTITAPRESENTE FROM "
                       "RIGHE R LEFT JOIN ANAMAG A ON A.CODICE = R.CODICEARTICOLO AND COALESCE(A.ESTENSIONE,'') = "
                       "COALESCE(R.ESTENSIONECODICE,'') LEFT JOIN PROGMAG C ON C.CODICE = R.CODICEARTICOLO AND "
                       "COALESCE(C.ESTENSIONE,'') = COALESCE(R.ESTENSIONECODICE,'') AND C.MAGAZZINO = 1 AND "
                       "C.IDAPERTURA = 0 WHERE R.CODICEFATTURA = :ID ORDER BY R.CODICEFATTURA, R.NRIGA"),
        QStringLiteral("SELECT A.SCARICATO, A.ACC, B.SEGNALAZIONENEGATIVI, B.UDM2OBBLIGATORIA, A.CODICECLIENTE, "
                       "A.PROTOCOLLOESAGENZIAENTRATE, C.PLAFOND FROM FATTURE A LEFT JOIN LINEE B ON A.LINEA = B.NOME "
                       "LEFT JOIN CLIENTI C ON C.CODICE = A.CODICECLIENTE WHERE A.ID = :ID"),
        QStringLiteral("SELECT (SELECT SUM(R.IMPORTO * IIF(T.FATTURANOTACREDITO = 'N', -1, 1)) FROM FATTURE D JOIN RIGHE R "
                       "ON R.CODICEFATTURA = D.ID LEFT JOIN TIPIDOC T ON T.TIPODOCUMENTO = D.TIPODOCUMENTO WHERE "
                       "D.CODICECLIENTE = F.CODICECLIENTE AND R.CODIVA = 81 AND D.PROTOCOLLOESAGENZIAENTRATE = 'PROT-1' AND "
                       "D.DATAPROTESAGENZIAENTRATE = '2024-01-10'), (SELECT SUM(R.IMPORTO) FROM DDT D JOIN RIGHEDDT R ON "
                       "R.CODICEDOCUMENTO = D.ID WHERE D.CODICECLIENTE = F.CODICECLIENTE AND R.CODIVA = 81 AND "
                       "COALESCE(D.FATTURATO, 0) = 0 AND D.PROTOCOLLOESAGENZIAENTRATE = 'PROT-1' AND "
                       "D.DATAPROTESAGENZIAENTRATE = '2024-01-10') FROM FATTURE F WHERE F.ID = :ID"),
    };
}

// The statements run once each, in one read-only read-committed
// transaction of their own (as the checks read: its start writes nothing),
// each fetched to the end, the rows each read into `lette`: the
// milliseconds. Each is prepared at the first run and kept (`tenute`), as
// the editor keeps the checks' statements prepared from one closing to the
// next.
double pavimento(plat::Database& db, const QStringList& istruzioni, qint64 id, std::vector<int>& lette,
                 std::vector<std::unique_ptr<plat::Statement>>& tenute)
{
    plat::Transaction tr(&db);
    tr.params = QStringList{QStringLiteral("isc_tpb_read_committed"), QStringLiteral("isc_tpb_rec_version"),
                            QStringLiteral("isc_tpb_nowait"), QStringLiteral("isc_tpb_read")};
    tr.start();
    lette.assign(size_t(istruzioni.size()), 0);
    QElapsedTimer t;
    t.start();
    tenute.resize(size_t(istruzioni.size()));
    for (qsizetype i = 0; i < istruzioni.size(); ++i) {
        std::unique_ptr<plat::Statement>& st = tenute[size_t(i)];
        if (!st) {
            st = std::make_unique<plat::Statement>(&db, &tr);
            st->setSql(istruzioni[i]);
            // The values stay as fetched, as the checks read them.
            st->decodeRows = false;
        }
        lette[size_t(i)] = LeggiTutto(*st, tr, id);
    }
    const double ms = millisecondi(t);
    tr.commit();
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    banco::Banco b("bench_chiusura_fatture");
    banco::NomeConta = "bench_chiusura_fatture";
    const auto [righe, volte] = RigheEVolte(argc, argv, 500, 7);
    Archivio a;
    a.SetUp();
    a.preparaFatture();
    for (const char* c : {"ART1", "ART2"})
        if (a.val(QStringLiteral("SELECT COUNT(*) FROM ANAMAG WHERE CODICE = '%1'").arg(QLatin1String(c))) == QLatin1String("0"))
            a.sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA) VALUES "
                                 "(GEN_ID(IDANAMAGCOUNTER, 1), '%1', 'Descr %1', 'PZ', 22)")
                      .arg(QLatin1String(c)));
    a.sql(QStringLiteral("UPDATE ANAMAG SET UDM2 = 'KG' WHERE CODICE IN ('ART1', 'ART2')"));
    a.sql(QStringLiteral("UPDATE ANAMAG SET CODICEARTCOLL = 'ART2' WHERE CODICE = 'ART1'"));
    a.sql(QStringLiteral("DELETE FROM PROGMAG WHERE CODICE IN ('ART1', 'ART2') AND MAGAZZINO = 1 AND IDAPERTURA = 0"));
    for (const char* c : {"ART1", "ART2"})
        a.sql(QStringLiteral("INSERT INTO PROGMAG (ID, MAGAZZINO, IDAPERTURA, CODICE, QUANTITAPRESENTE) VALUES "
                             "(GEN_ID(IDPROGMAGCOUNTER, 1), 1, 0, '%1', 1000000)")
                  .arg(QLatin1String(c)));
    a.sql(QStringLiteral("UPDATE LINEE SET SEGNALAZIONENEGATIVI = 1, UDM2OBBLIGATORIA = '1' WHERE NOME = 'FT1'"));
    a.sql(QStringLiteral("UPDATE CLIENTI SET PLAFOND = 1000000000 WHERE CODICE = '1000'"));
    // The exemption code of invoices under a declaration of intent.
    a.sql(QStringLiteral("INSERT INTO CODIVA (CODICE, ALIQUOTA, DESCRIZIONERIDOTTA) VALUES (81, 0, 'Esente')"));
    a.impostazione(QStringLiteral("CodiceIVAEsenzione"), QStringLiteral("81"));
    for (int n = 1; n <= 8; ++n) a.impostazione(QStringLiteral("ControlloTestoDoc%1").arg(n), QStringLiteral("1"));
    a.impostazione(QStringLiteral("InfoUDM2"), QStringLiteral("UDM2"));
    const qint64 id = a.testataFattura(false);
    a.sql(QStringLiteral("UPDATE FATTURE SET ACC = '1', PROTOCOLLOESAGENZIAENTRATE = 'PROT-1', "
                         "DATAPROTESAGENZIAENTRATE = '2024-01-10', TOTALEIMPONIBILE = 100 WHERE ID = %1")
              .arg(id));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO RIGHE (CODICEFATTURA, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, QUANTITA, "
                         "PREZZOUNITARIO, IMPORTO, CODIVA, AGENTE, PERCPROVVIGIONE, NOTE) VALUES (%2, :I, "
                         "IIF(MOD(:I, 2) = 1, 'ART1', 'ART2'), 'Riga numero ' || :I, 'PZ', 2, 10.5, 21, 81, '1', 5, "
                         "'<Q UDM2=1>'); I = I + 1; END END")
              .arg(righe)
              .arg(id));

    warf::TTabXForm** slot = a.contesto(a.utente);
    (*slot)->CartellaProgramma = a.inst.programFolder();
    plat::Database& db = (*slot)->IBDatabase1;
    const QStringList istruzioni = istruzioniControlli();

    warf::TFattureForm f(nullptr, slot, false);
    f.resize(1200, 800);
    f.show();
    app.processEvents();
    if (!f.Posiziona(id)) b.Fallito(QStringLiteral("the invoice is not in the list"));
    FasiChiusura fasi(f);
    warf::TDataModuleLert* dm = f.ModuloDocumenti();
    dm->ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
    dm->ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
    const QString sid = QString::number(id);
    bool chiusa = true;
    auto chiudi = [&] {
        f.VaiAlTesto();
        app.processEvents();
        QElapsedTimer t;
        fasi.Nuova();
        t.start();
        BANCO_CONTA_INIZIO();
        chiusa = f.ChiudiRighe();
        BANCO_CONTA_FINE("-lavoro");
        const double ms = millisecondi(t);
        // With WARF_BENCH_SCHERMATE naming a folder, the first closing's
        // window is saved there as the list shows it once the events the
        // closing left have run.
        static const QString schermate = qEnvironmentVariable("WARF_BENCH_SCHERMATE");
        static int chiusure = 0;
        if (!schermate.isEmpty() && chiusure++ == 0) {
            app.processEvents();
            f.grab().save(schermate + QStringLiteral("/chiusura-fatture-lista.png"));
        }
        return ms;
    };
    // Every closing ends on the list, standing on the invoice, its rows
    // stored.
    auto verifica = [&]() -> QString {
        if (!chiusa || f.NoteBook->currentIndex() != warf::TEditorDocumento::PaginaLista)
            return QStringLiteral("the closing stopped before the list");
        if (f.IdListaCorrente() != sid) return QStringLiteral("the list stands on %1, not on the invoice").arg(f.IdListaCorrente());
        const int memorizzate = a.val(QStringLiteral("SELECT COUNT(*) FROM RIGHE WHERE CODICEFATTURA = %1").arg(id)).toInt();
        return memorizzate == righe ? QString() : QStringLiteral("%1 rows stored of %2").arg(memorizzate).arg(righe);
    };
    const char* descrizione = "the invoice's rows joined to their articles and stock rows, its header with line and "
                              "customer and the plafond's total of the exempt rows of invoices and open notes under the "
                              "letter, one statement each, kept prepared, in one read-only transaction";
    // The floor reads the invoice's rows, its header and its plafond's row.
    std::vector<int> lette;
    std::vector<std::unique_ptr<plat::Statement>> tenute;
    auto floor = [&] {
        const double ms = pavimento(db, istruzioni, id, lette, tenute);
        b.Richiedi("bench_chiusura_fatture", lette.size() == 3 && lette[0] == righe && lette[1] == 1 && lette[2] == 1,
                   QStringLiteral("the floor read %1 rows of the invoice's %2, %3 headers and %4 plafond rows")
                       .arg(lette.empty() ? 0 : lette[0])
                       .arg(righe)
                       .arg(lette.size() > 1 ? lette[1] : 0)
                       .arg(lette.size() > 2 ? lette[2] : 0));
        return ms;
    };
    // The closing lets the lock go and reloads the list on the invoice: its
    // least work reads the list statement's first page as well. One set of
    // runs: the floor's two parts timed apart, the reads for the INFO line,
    // the reads and the list's page for the goal (`_lista`).
    misure_documenti::TempiLista lista;
    lista.Istruzione = f.QueryLista.sql();
    for (const QString& p : f.QueryLista.paramNames()) lista.Parametri.emplace_back(p, f.QueryLista.param(p));
    lista.Pagina = std::max(1, f.QueryLista.recordCount());
    // The list keeps its statement prepared: so does the floor's page.
    plat::Transaction trLista(&db);
    plat::Query paginaTenuta(&db, &trLista);
    banco::PerCorsa letture;   // the reads of the INFO line, by counted iteration
    const auto esito = b.Misure("bench_chiusura_fatture", descrizione, volte,
                                [&] {
                                    // Two regions: the list's page counts its own
                                    // ("-pavimento-lista"), and a region inside another
                                    // would stop the outer one's count.
                                    BANCO_CONTA_INIZIO();
                                    const double l = floor();
                                    BANCO_CONTA_FINE("-pavimento");
                                    letture.Segna(l);
                                    return l + PrimaPaginaLista(db, lista, &paginaTenuta);
                                },
                                chiudi, verifica);
    b.Informazione("bench_chiusura_fatture", esito.Lavori, letture.Valori());
    b.Pavimento("bench_chiusura_fatture_lista",
                "the reads of its INFO line and the list statement's first page read by a query kept prepared");
    b.Rapporto("bench_chiusura_fatture_lista", esito, 2);
    fasi.Stampa();
    // What the editor's lock costs the engine at least: the invoice and its
    // rows updated to themselves in a transaction of their own (the lock),
    // then its end by a rollback (the step "Rilascio blocco"), each timed,
    // alternated with nothing else; beside the figure's floor.
    std::vector<double> blocchi, rilasci, interi;
    for (int i = 0; i < banco::Banco::Volte(volte); ++i) {
        plat::Transaction tr(&db);
        tr.params = QStringList{QStringLiteral("isc_tpb_concurrency"), QStringLiteral("isc_tpb_nowait")};
        tr.start();
        QElapsedTimer t;
        t.start();
        plat::Statement st(&db, &tr);
        for (const char* sql : {"UPDATE FATTURE SET ID = ID WHERE ID = :ID",
                                "UPDATE RIGHE SET CODICEFATTURA = CODICEFATTURA WHERE CODICEFATTURA = :ID"}) {
            st.setSql(QLatin1String(sql));
            st.setParam(QStringLiteral("ID"), id);
            st.execute();
        }
        st.close();
        const double blocco = millisecondi(t);
        tr.rollback();
        const double intero = millisecondi(t);
        blocchi.push_back(blocco);
        rilasci.push_back(intero - blocco);
        interi.push_back(intero);
        banco::Banco::Pausa();
    }
    const double pavimentoOra = mediana(volte, floor);
    banco::Banco::Dettaglio("the engine's own lock and release of the same header and %d rows (self-updates in a "
                            "transaction of their own, then rolled back): %.2f ms, of which the lock %.2f ms and the "
                            "release %.2f ms; %.2f times the floor's median measured now (%.2f ms)",
                            righe, banco::Mediana(interi), banco::Mediana(blocchi), banco::Mediana(rilasci),
                            banco::Mediana(interi) / pavimentoOra, pavimentoOra);
    // The checks alone as the closing calls them, the rows already stored.
    f.IDDocumento = sid;
    std::array<std::vector<double>, 4> fasiControlli;
    b.Figura("bench_chiusura_fatture_controlli", 2, descrizione, volte,
             [&] {
                 BANCO_CONTA_INIZIO();
                 const double ms = floor();
                 BANCO_CONTA_FINE("-pavimento-controlli");
                 return ms;
             },
             [&] {
                 QElapsedTimer t;
                 t.start();
                 BANCO_CONTA_INIZIO();
                 // Each check timed on its own.
                 auto fase = [&](size_t i, const std::function<bool()>& controllo) {
                     const double inizio = millisecondi(t);
                     const bool ok = controllo();
                     fasiControlli[i].push_back(millisecondi(t) - inizio);
                     return ok;
                 };
                 // As the closing's step calls them: the negative-stock
                 // check and the second unit's setting given to the
                 // validity checks, whose reads serve them too.
                 warf::TSecondaUnita udm2;
                 warf::TNegativitaPreparata negativita;
                 bool ok = fase(0, [&] {
                     udm2 = f.ImpostazioneUDM2();
                     negativita = f.ImpostazioneNegativita();
                     return f.FrameFattureTestoEdit1->ControlliTestoDoc(sid, true, &udm2, &negativita);
                 });
                 ok = ok && fase(1, [&] { return f.VerificaNegativita(&negativita); });
                 ok = ok && fase(2, [&] { return f.VerificaUDM2(&udm2); });
                 fase(3, [&] {
                     dm->CheckSuperoPlafondFT(sid, true);
                     return true;
                 });
                 chiusa = ok;
                 const double ms = millisecondi(t);
                 BANCO_CONTA_FINE("-controlli");
                 return ms;
             },
             [&]() -> QString { return chiusa ? QString() : QStringLiteral("a check refused the invoice"); });
    banco::Banco::Dettaglio("of which: the rows' validity checks (reading the negative stock's header and stock and the "
                            "second unit's line, column and rows too) "
                            "%.2f ms, negative stock %.2f ms, second unit %.2f ms, plafond %.2f ms",
                            banco::Mediana(fasiControlli[0]), banco::Mediana(fasiControlli[1]),
                            banco::Mediana(fasiControlli[2]), banco::Mediana(fasiControlli[3]));
    banco::Banco::Dettaglio("as the last closing left them: %s; %s",
                            qPrintable(ImprontaRighe(db, QStringLiteral("RIGHE"), QStringLiteral("CODICEFATTURA = %1").arg(id),
                                                     QStringLiteral("NRIGA"))),
                            qPrintable(ImprontaRighe(db, QStringLiteral("FATTURE"), QStringLiteral("ID = %1").arg(id),
                                                     QStringLiteral("ID"))));
    a.TearDown();
    return 0;
}
