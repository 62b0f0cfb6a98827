// The article labels of a transport note's rows: a note of 1,500 rows, each
// of its own article, handed from "Stampa &etic." to the label window on a
// fresh queue of the user (the previous queue emptied, every row queued with
// its count), beside in the same run a plain INSERT of the same 1,500 queue
// rows into CODASTETIC by one prepared statement in one transaction; and
// beside the least work of the same result: the previous queue deleted, the
// 1,500 articles with their rate, location and second record fetched, the
// very queue rows the hand-over wrote inserted again, one commit. The goal
// is the hand-over within 3 times it; the plain INSERT, which neither reads
// the articles the rows are made of nor empties the previous queue, is
// less than the result needs and is kept for information (INFO).
//
// Usage: bench_etic_documento [rows] [runs] (default 1500, 5).
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "bench/printing/LineeStampa.h"
#include "documents/core/lert/DMLert.h"
#include "framework/db/Schema.h"
#include "platform/format/Format.h"
#include "platform/ui/Form.h"
#include "printing/labels/CodaStEtic.h"
#include "printing/labels/StEticDocForm.h"

using namespace misure_documenti;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_etic_documento");
    plat::setLibraryFormats();
    const int righe = argc > 1 ? std::max(1, atoi(argv[1])) : 1500;
    const int volte = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    Archivio a;
    a.SetUp();
    {
        warf::Schema s;
        warf::DichiaraSchemaCodaStEtic(s);
        a.inst.applyCompanySchema(s);
    }
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO ANAMAG (ID, CODICE, TIPOARTICOLO, DESCRIZIONE1, STATUS, UDM, PREZZOVENDITA, CODIVA) "
                         "VALUES (100000 + :I, 'E' || LPAD(:I, 5, '0'), 'C', 'Articolo ' || :I, 0, 'PZ', 9.5, 22); "
                         "I = I + 1; END END")
              .arg(righe));
    const qint64 id = a.nota(true, QStringLiteral("1"));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO RIGHEDDTCAR (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, UDM, "
                         "QUANTITAINCIFRE, PREZZOUNITARIO, IMPORTO, CODIVA) VALUES (%2, :I, 'E' || LPAD(:I, 5, '0'), "
                         "'Riga ' || :I, 'PZ', 2, 1, 2, 22); I = I + 1; END END")
              .arg(righe)
              .arg(id));

    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    const QString utente = QString::number((*slot)->NumUtente);
    auto* modulo = new warf::TDataModuleLert(slot);
    warf::TDataModuleBase* cella = modulo;
    int accodate = -1, aperture = 0;
    // The queue of the first hand-over.
    std::vector<TLineeStampa> coda;
    // The window's opening is counted; the queue it opened on (committed
    // before it opens, left as it is by its closing) is counted by the
    // check after the run, outside the work's time. With
    // WARF_BENCH_SCHERMATE naming a folder, the first run's label window is
    // saved there as it shows, to compare with another build's.
    const QString schermate = qEnvironmentVariable("WARF_BENCH_SCHERMATE");
    plat::ModalDriver driver([&](plat::Form& m) {
        if (++aperture == 1 && !schermate.isEmpty() && coda.empty())
            m.grab().save(schermate + QStringLiteral("/etic_documento-finestra.png"));
        m.close();
    });
    const auto contaAccodate = [&] {
        return a.val(QStringLiteral("SELECT COUNT(*) FROM CODASTETIC WHERE UTENTE = '%1' AND QUANTITA = 2").arg(utente)).toInt();
    };
    // The queue as every run leaves it: every column of every row, as the
    // first run wrote it.
    QString impronta;
    const auto improntaCoda = [&] {
        return ImprontaRighe(db, QStringLiteral("CODASTETIC"), QStringLiteral("UTENTE = '%1'").arg(utente), QStringLiteral("ID"));
    };
    {
        warf::TStEticDocForm f(&cella, warf::DocEtic::DDTCarico, QString::number(id));
        if (f.TabAntep.recordCount() != righe)
            b.Fallito(QStringLiteral("the label window lists %1 rows of %2").arg(f.TabAntep.recordCount()).arg(righe));
        f.ButtonSelezTutto->click();
        auto lavoro = [&] {
            accodate = -1;
            aperture = 0;
            QElapsedTimer t;
            t.start();
            BANCO_CONTA_INIZIO();
            f.ButtonStampa->click();
            BANCO_CONTA_FINE("-lavoro");
            return millisecondi(t);
        };
        auto verifica = [&]() -> QString {
            if (aperture != 1) return QStringLiteral("the label window did not open");
            accodate = contaAccodate();
            if (accodate != righe) return QStringLiteral("%1 rows queued of %2").arg(accodate).arg(righe);
            if (coda.empty()) {
                coda.push_back(LeggiLinee(db, QStringLiteral("CODASTETIC"), QStringLiteral("UTENTE"), utente));
                impronta = improntaCoda();
            } else if (const QString ora = improntaCoda(); ora != impronta) {
                return QStringLiteral("the queue written differs from the first run's: %1, not %2").arg(ora, impronta);
            }
            return QString();
        };
        b.Informazione("bench_etic_documento", "the same 1,500 queue rows by one prepared INSERT in one transaction", volte,
                 [&] {
                     return InserimentoPreparato(
                         db,
                         QStringLiteral("INSERT INTO CODASTETIC (UTENTE, ID, CODICE, ESTENSIONE, QUANTITA, DESCRIZIONE1, "
                                        "PREZZOVENDITA, PREZZOVENDITAIVATO, ALIQUOTA) VALUES ('FLOOR', 100000 + :N, "
                                        ":C, NULL, 2, 'Articolo ' || :N, 9.5, 11.59, 22)"),
                         righe, [&] { a.sql(QStringLiteral("DELETE FROM CODASTETIC WHERE UTENTE = 'FLOOR'")); });
                 },
                 lavoro, verifica);
        const QStringList articoli{QStringLiteral(
            "SELECT A.ID, A.CODICE, A.CODICE2, A.CODICE3, A.ESTENSIONE, A.DESCRIZIONE1, A.DESCRIZIONE2, A.CLASSIFICAZIONE1, "
            "A.CODICEPRECEDENTE, A.PREZZOVENDITA, I.ALIQUOTA, P.UBICAZIONE, A2.INFO7 FROM ANAMAG A "
            "LEFT JOIN CODIVA I ON A.CODIVA = I.CODICE LEFT JOIN PROGMAG P ON P.CODICE = A.CODICE AND "
            "COALESCE(P.ESTENSIONE, '') = COALESCE(A.ESTENSIONE, '') AND P.MAGAZZINO = 1 AND P.IDAPERTURA = 1 "
            "LEFT JOIN ANAMAG2 A2 ON A2.ID = A.ID WHERE A.ID > :ID AND A.ID <= :ID + %1").arg(righe)};
        b.Figura("bench_etic_documento_scrittura", 3,
                 "the previous queue deleted, the articles fetched, the same queue rows inserted by one prepared INSERT, one commit",
                 volte,
                 [&] {
                     BANCO_CONTA_INIZIO();
                     const double ms = LetturaEScritturaLinee(db, articoli, 100000, coda, QStringLiteral("FLOOR"),
                                                              TLineePrecedenti::SostituitePrima);
                     BANCO_CONTA_FINE("-pavimento_scrittura");
                     return ms;
                 },
                 lavoro, verifica);
    }
    std::fprintf(stderr, "  bench_etic_documento: the queue written: %s\n", qPrintable(impronta));
    delete modulo;
    a.TearDown();
    return 0;
}
