// The print of a large retail receipt: the click on "Stampa" of a 400-row
// receipt up to the request handed to the report library (printer, session
// code, header rows, the rows with their look-ups, blank rows, the
// VAT-inclusive amounts, commit) beside, in the same run, the session's
// least work: its code drawn from the print's generator, the receipt's
// header joined to its customer and invoice holder, its rows' printed
// columns joined to their VAT rate and article data, and the customer's
// descriptions of articles, by one statement each, and the very header rows
// and lines the print wrote written again by one prepared INSERT per table,
// one commit, timed as the click is, from the transaction's start; and, for
// information, the 400 lines alone written by one prepared INSERT
// (`_righe`).
//
// Each run of either side starts with the rows the last runs deleted
// collected and their pages written: the print deletes its session after
// the request, and the next run's INSERTs would otherwise wait for the
// engine's collector writing the pages they fill (a floor of 8 to 18 ms
// on a quiet machine against its 4 to 5 ms).
//
// Usage: bench_stampa_corr [rows] [runs] (default 400, 7).
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "bench/printing/RiscritturaSessione.h"
#include "bench/printing/TempoRichiesta.h"
#include "documents/core/lert/DMLert.h"
#include "documents/receipts/data/SchemaCorrisp.h"
#include "framework/context/TabXForm.h"
#include "framework/db/IstruzioneAlPrimoUso.h"
#include "framework/db/Schema.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "printing/receipts/StCorrispForm.h"

using namespace misure_documenti;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    banco::Banco b("bench_stampa_corr");
    const auto [righe, volte] = RigheEVolte(argc, argv, 400, 7);
    Archivio a;
    a.SetUp();
    plat::setProgramFolder(a.inst.programFolder());
    {
        warf::Schema s;
        warf::DichiaraSchemaCorrisp(s);
        a.inst.applyCompanySchema(s);
    }
    a.sql(QStringLiteral("INSERT INTO LINEE (NOME, TIPO, TIPODOCDEF, NCIFRENUMDOC) VALUES ('CO1', 'CORR', 'COV', 4)"));
    a.sql(QStringLiteral("INSERT INTO CORRISP (ID, LINEA, DATADOCUMENTO, NDOCUMENTO, TIPODOCUMENTO, CODICECLIENTE, FATTURATO, "
                         "STAMPATO, SCARICATO) VALUES (1, 'CO1', '2025-03-03', '0014', 'COV', '1000', 0, '0', 0)"));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO RCORRISP (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, QUANTITAINCIFRE, "
                         "PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (1, :I, 'ART3', 'Riga numero ' || :I, 'PZ', 2, 10.5, 21, 22); "
                         "I = I + 1; END END")
              .arg(righe));
    a.impostazione(QStringLiteral("StImportiIvatiCORR"), QStringLiteral("1"));
    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    warf::TDataModuleLert dm(slot);
    warf::TStCorrispForm f(nullptr, QStringLiteral("1"), &dm);
    f.NumeroCopie = 1;

    // The session each run of the print wrote, read while the library has
    // the request.
    RigheScritte testate, righeStampa;
    TTempoRichiesta tempo([&](const QString& s) {
        const qint64 codice = s.toLongLong();
        testate = bench_stampa::RigheSessione(db, "ST_CORR_T", codice, "NPAGINA");
        righeStampa = bench_stampa::RigheSessione(db, "ST_CORR_R", codice, "NPAGINA, NRIGA");
        return a.val(QStringLiteral("SELECT COUNT(*) FROM ST_CORR_R WHERE CODICEARTICOLO = 'ART3' AND IMPORTO = 23.1 AND "
                                    "CODICESESSIONE = ") + s).toInt();
    });
    auto stampa = [&] { return tempo.Misura([&] { f.ButtonStampa->click(); }); };
    auto verifica = [&] { return tempo.Verifica(righe, "receipt rows"); };
    auto elimina = [&](qint64 sessione) {
        a.sql(QStringLiteral("DELETE FROM ST_CORR_T WHERE CODICESESSIONE = %1").arg(sessione));
        a.sql(QStringLiteral("DELETE FROM ST_CORR_R WHERE CODICESESSIONE = %1").arg(sessione));
    };
    b.PrimaDiOgniCorsa([&] {
        banco::Banco::Raccogli([&a](const QString& sql) { return a.val(sql); }, {"ST_CORR_T", "ST_CORR_R"});
        banco::Banco::AttendiScritture();
    });

    // The lines alone, as the print leaves them (the row's values, its VAT
    // rate, the VAT-inclusive price and amount), each run on a session
    // code of its own drawn from the print's generator: a code below the
    // print's, at the other end of the session index, splits its pages
    // where the print's growing codes do not.
    auto soloRighe = [&] {
        const qint64 sessione = a.val(QStringLiteral("SELECT GEN_ID(KWELCOUNTER, 1) FROM RDB$DATABASE")).toLongLong();
        const QString inserimento = QStringLiteral("INSERT INTO ST_CORR_R (CODICESESSIONE, NPAGINA, NRIGA, CODICEARTICOLO, "
                                                   "DESCRIZIONE, UDM, QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA, ALIQUOTA) "
                                                   "VALUES (%1, 1, :N, :C, 'Riga numero', 'PZ', 2, 11.55, 23.1, 22, 22)")
                                        .arg(sessione);
        return InserimentoPreparato(db, inserimento, righe, [&] { elimina(sessione); });
    };
    b.Informazione("bench_stampa_corr_righe", "the same lines written into ST_CORR_R by one prepared INSERT, one transaction",
                   volte, soloRighe, stampa, verifica);

    // The whole session's least work, its statements prepared once for
    // every run as the print keeps its own. Of the rows, the columns the
    // print copies that the receipt's rows have, with the VAT rate and the
    // article's extra data; the customer's own descriptions of articles are
    // read once.
    QStringList copiate;
    for (const char* c : {"NRIGA", "CODICEARTICOLO", "ESTENSIONECODICE", "CODICEARTICOLOCLIFOR", "DESCRIZIONE", "UDM", "CONTO",
                          "NOTE", "SERIALE", "UBICAZIONE", "NUMERATA", "QUANTITAINCIFRE", "PREZZOUNITARIO", "SCONTO", "SCONTO2",
                          "SCONTO3", "IMPORTO", "CODIVA", "PERCPROVVIGIONE", "PREZZOFORZATO", "AGENTE", "PREZZOLISTINO",
                          "PREZZOACQUISTO", "SCONTOAPPLICATO", "QDISPCREAZ", "DATASCADENZA"})
        if (a.val(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'RCORRISP' AND "
                                 "RDB$FIELD_NAME = '%1'").arg(QLatin1String(c))).toInt() > 0)
            copiate << QStringLiteral("A.") + QLatin1String(c);
    const QString righeStampate = QStringLiteral("SELECT %1, B.ALIQUOTA, E.INFO7 FROM RCORRISP A "
                                                 "LEFT JOIN CODIVA B ON B.CODICE = A.CODIVA "
                                                 "LEFT JOIN ANAMAG D ON D.CODICE = A.CODICEARTICOLO AND D.ESTENSIONE IS NOT "
                                                 "DISTINCT FROM A.ESTENSIONECODICE LEFT JOIN ANAMAG2 E ON E.ID = D.ID "
                                                 "WHERE A.CODICEDOCUMENTO = :ID ORDER BY A.NRIGA")
                                      .arg(copiate.join(QStringLiteral(", ")));
    warf::TIstruzioniPerTesto preparate;
    auto sessione = [&] {
        if (testate.Valori.empty() || int(righeStampa.Valori.size()) < righe)
            b.Fallito("bench_stampa_corr", QStringLiteral("the print's session held %1 header rows and %2 lines for %3 rows")
                                               .arg(testate.Valori.size())
                                               .arg(righeStampa.Valori.size())
                                               .arg(righe));
        const auto r = bench_stampa::RiscriviSessione(
            db, preparate, 1,
            {QStringLiteral("SELECT A.*, C.PI, C.CF, C.RAGSOC, C.INDIRIZZO, C.NUMEROCIVICO, C.CAP, C.CITTA, C.PROVINCIA, "
                            "C.NAZIONE, C.FAX, C.EMAIL, M.RAGSOC, M.INDIRIZZO, M.NUMEROCIVICO, M.CAP, M.CITTA, M.PROVINCIA, "
                            "M.NAZIONE FROM CORRISP A LEFT JOIN CLIENTI C ON C.CODICE = A.CODICECLIENTE "
                            "LEFT JOIN CLIENTI M ON M.CODICE = A.CODICEINTESTATARIOFATT WHERE A.ID = :ID"),
             righeStampate,
             QStringLiteral("SELECT K.CODICE, K.ESTENSIONE, K.DESCRIZIONE1 FROM ANAMAGCLIENTI K JOIN CORRISP T "
                            "ON K.CLIENTE = T.CODICECLIENTE WHERE T.ID = :ID")},
            {{"ST_CORR_T", &testate}, {"ST_CORR_R", &righeStampa}});
        elimina(r.Codice);
        return r.Ms;
    };
    b.Figura("bench_stampa_corr", 3,
             "the session code drawn, the receipt's header joined to its customer and invoice holder, its rows' printed "
             "columns joined to their VAT rate and article data, and the customer's descriptions of articles, by one "
             "statement each, and the session's header rows and lines the print wrote by one prepared INSERT per table, "
             "one transaction",
             volte, sessione, stampa, verifica);
    preparate.clear();
    a.TearDown();
    return 0;
}
