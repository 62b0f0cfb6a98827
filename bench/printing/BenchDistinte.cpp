// Kits in printed documents: a transport note and a sales invoice of 2,000
// rows each, 100 kits of 17 components among them, printed with the kit
// writer on (the whole fill: lines, kit and taxable lines, blank lines,
// header rows), beside in the same run the floor: the document's rows read
// once and as many prepared inserts of print lines as the fill wrote, in
// one transaction.
//
// Usage: bench_distinte [kits] [runs] (default 100, 7).
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QSpinBox>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/core/lert/DMLert.h"
#include "framework/context/TabXForm.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "printing/invoices/StFattureForm.h"
#include "printing/invoices/TabelleStampaFatture.h"
#include "printing/notes/StDDTForm.h"
#include "printing/notes/TabelleStampaDDT.h"
#include "warehouse/data/DMWarf.h"

using namespace misure_documenti;

namespace {

// The row layout of a kit follows from this: one head, 17 components and one closing row make 19,
// and the plain row after them brings the step to 20, so 100 kits fill exactly 2,000 rows. With 18
// the step would be 21, and a kit begun at row 1996 would run on to row 2015.
constexpr int kComponenti = 17;

// `kit` kits of kComponenti rows and one plain row after each, then plain
// rows up to 2,000 in all, in `tabella` under `chiave` = `id`.
void RigheConKit(Archivio& a, const QString& tabella, const QString& chiave, const QString& quantita, qint64 id, int kit)
{
    // The head row carries its kit in the description: three asterisks, the code padded to 15
    // characters, an asterisk, the extension A01, three asterisks and the 2 that is also the row's
    // quantity. The padding keeps the extension at a fixed position.
    const QString testa = QStringLiteral("***") + QStringLiteral("TAVOLO").leftJustified(15) + QStringLiteral("*A01***2");
    // A kit starts where N - 1 is a multiple of 20, at rows 1, 21, 41 and so on, until K reaches
    // `kit`. The outer loop tests N only between kits, so a kit once begun is written whole. With
    // 0 kits every row is plain; above 100 the 2,000 rows run out first.
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE K INTEGER = 0; DECLARE C INTEGER; DECLARE N INTEGER = 1; BEGIN "
                         "WHILE (N <= 2000) DO BEGIN "
                         "IF (K < %1 AND MOD(N - 1, %2) = 0) THEN BEGIN "
                         "INSERT INTO %3 (%4, NRIGA, CODICEARTICOLO, DESCRIZIONE, %5, PREZZOUNITARIO, IMPORTO, CODIVA) "
                         "VALUES (%6, :N, 'TAVOLO', '%7', 2, 0, 0, 22); N = N + 1; C = 1; "
                         "WHILE (C <= %8) DO BEGIN "
                         "INSERT INTO %3 (%4, NRIGA, CODICEARTICOLO, DESCRIZIONE, %5, PREZZOUNITARIO, IMPORTO, CODIVA) "
                         "VALUES (%6, :N, 'ART1', 'Componente ' || :C, 4, 1.5, 6, 22); N = N + 1; C = C + 1; END "
                         "INSERT INTO %3 (%4, NRIGA, DESCRIZIONE, %5) VALUES (%6, :N, '***', 0); N = N + 1; K = K + 1; END "
                         "ELSE BEGIN "
                         "INSERT INTO %3 (%4, NRIGA, CODICEARTICOLO, DESCRIZIONE, %5, PREZZOUNITARIO, IMPORTO, CODIVA) "
                         "VALUES (%6, :N, 'ART1', 'Riga ' || :N, 2, 10.5, 21, 22); N = N + 1; END END END")
              .arg(kit)
              .arg(kComponenti + 3)
              .arg(tabella, chiave, quantita)
              .arg(id)
              .arg(testa)
              .arg(kComponenti));
}

// The figure of one document: the fill with the kit writer beside its rows
// read once and as many print lines (with the columns a kit line has) by
// one prepared insert, in one transaction.
template <typename Dialogo>
void Figura(banco::Banco& b, const char* nome, Archivio& a, plat::Database& db, Dialogo& d, const QString& selezione,
            qint64 id, const QString& tabella, const QString& quantita, int volte)
{
    // Both are written by each fill and read by the check, which therefore judges the latest run.
    bool ok = true;
    int linee = 0;
    auto riempimento = [&] {
        QElapsedTimer t;
        t.start();
        ok = d.PopolaTabelle();
        // The time is taken before the count and the removal of the session, so neither weighs on
        // the fill.
        const double ms = millisecondi(t);
        // Lines with a blank or null description fail this comparison, so the blank lines are left
        // out of the count and of the floor's inserts.
        linee = a.val(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DESCRIZIONE <> ' ' AND CODICESESSIONE = ").arg(tabella) +
                      d.CodiceSessione)
                    .toInt();
        d.EliminaSessioneStampa();
        return ms;
    };
    // One fill ahead of the measures, its time dropped, to learn how many lines the floor has to
    // insert.
    riempimento();
    // A copy, since every later fill overwrites `linee`.
    const int attese = linee;
    // The floor's lines go into the same print table under session -1, which sets them apart from
    // the fill's and lets the cleanup below delete them alone.
    const QString inserimento = QStringLiteral("INSERT INTO %1 (CODICESESSIONE, NPAGINA, NRIGA, CODICEARTICOLO, ESTENSIONECODICE, "
                                               "DESCRIZIONE, UDM, %2, PREZZOUNITARIO, SCONTO, SCONTO2, SCONTO3, IMPORTO, CODIVA, "
                                               "ALIQUOTA) VALUES (-1, 1, :N, :C, 'A01', 'Riga numero', 'PZ', 2, 10.5, 0, 0, 0, "
                                               "21, 22, 22)")
                                    .arg(tabella, quantita);
    auto pavimento = [&] {
        return LetturaEInserimenti(db, selezione, id, inserimento, attese,
                                   [&] { a.sql(QStringLiteral("DELETE FROM %1 WHERE CODICESESSIONE = -1").arg(tabella)); });
    };
    auto verifica = [&]() -> QString {
        if (!ok) return QStringLiteral("the fill reported a failure");
        // A fill that wrote nothing is refused too: its count would equal the expected 0 and the
        // floor would have no insert to time.
        if (attese == 0 || linee != attese) return QStringLiteral("%1 print lines, %2 before").arg(linee).arg(attese);
        return QString();
    };
    b.Figura(nome, 3, "the document's rows read by one statement and as many print lines by one prepared INSERT, one transaction",
             volte, pavimento, riempimento, verifica, false);
    banco::Banco::Dettaglio("%s: %d print lines", nome, attese);
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the application object is built, so this must come first;
    // a value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    banco::Banco b("bench_distinte");
    const auto [kit, volte] = RigheEVolte(argc, argv, 100, 7);
    Archivio a;
    a.SetUp();
    plat::setProgramFolder(a.inst.programFolder());
    a.preparaFatture();
    {
        warf::Schema s;
        warf::DichiaraSchemaStampaFatture(s);
        warf::DichiaraSchemaStampaDDT(s);
        a.inst.applyCompanySchema(s);
    }
    a.impostazione(QStringLiteral("ModoContabScad"), QStringLiteral("1"));
    a.impostazione(QStringLiteral("StampaDistinteDDT"), QStringLiteral("1"));
    // The article that the kit heads name, with the same code and extension.
    a.sql(QStringLiteral("INSERT INTO ANAMAG (ID, CODICE, ESTENSIONE, DESCRIZIONE1, UDM, CODIVA) VALUES "
                         "(GEN_ID(IDANAMAGCOUNTER, 1), 'TAVOLO', 'A01', 'Tavolo quadrato', 'NR', 22)"));
    const qint64 nota = a.nota(false);
    // Notes and invoices name the document key and the quantity differently, hence the column
    // names passed along with the table.
    RigheConKit(a, QStringLiteral("RIGHEDDT"), QStringLiteral("CODICEDOCUMENTO"), QStringLiteral("QUANTITAINCIFRE"), nota, kit);
    const qint64 fattura = a.testataFattura(false);
    RigheConKit(a, QStringLiteral("RIGHE"), QStringLiteral("CODICEFATTURA"), QStringLiteral("QUANTITA"), fattura, kit);

    warf::TTabXForm** slot = a.contesto(a.utente);
    plat::Database& db = (*slot)->IBDatabase1;
    warf::TDataModuleLert dm(slot);
    dm.ModuloMagazzino->MagazzinoCorrente = QStringLiteral("1");
    dm.ModuloMagazzino->IDAperturaCorrente = QStringLiteral("0");
    // Set on the data module that both dialogs receive, before either fills its tables.
    dm.AbilitaTagSpecialiDistinte = true;

    warf::TStDDTForm n(nullptr, false, QString::number(nota), &dm);
    n.CheckMettiPrezzi->setChecked(true);
    Figura(b, "bench_distinte_ddt", a, db, n, QStringLiteral("SELECT * FROM RIGHEDDT WHERE CODICEDOCUMENTO = :ID ORDER BY NRIGA"),
           nota, QStringLiteral("ST_DDT_R"), QStringLiteral("QUANTITAINCIFRE"), volte);
    warf::TStFattureForm f(nullptr, false, QString::number(fattura), &dm);
    f.EditRighePerPag->setValue(25);
    // The rows are read from RIGHE, while the lines are counted and inserted in ST_FT_R.
    Figura(b, "bench_distinte_fatture", a, db, f, QStringLiteral("SELECT * FROM RIGHE WHERE CODICEFATTURA = :ID ORDER BY NRIGA"),
           fattura, QStringLiteral("ST_FT_R"), QStringLiteral("QUANTITA"), volte);
    a.TearDown();
    return 0;
}
