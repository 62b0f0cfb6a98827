// Typing the rows of a sales invoice: 200 rows typed by key events in the
// rows editor (code, Enter through extension, description and unit, a
// quantity, Enter: the article hook with the band price, the quantity exit
// with the band proposal, the sales unit, chain and linked-article checks
// and the row amount), beside the floor: the 200 articles' columns a row
// takes read by their code and their band prices by the band procedure,
// each by one prepared statement in one transaction (INFO), and beside
// that floor with a bare form of as many line edits given the same keys and
// shown as many values (`_nuda`, the goal: what of a typed row no engine
// floor shows), the bare form run beside the statements in every run of
// the floor, alternated with the work.
//
// Besides the times, the pages the editor's attachment fetched (from the
// engine's monitoring tables, read from another attachment): per typed row
// beside per decoding and band call (DecodificaArticolo, PrezzoArticolo),
// and for the Enter keys in fields that
// link nothing (description, unit), which must fetch none: such an Enter
// runs no statement.
//
// Usage: bench_righe_fatture [rows] [runs] (default 200, 5).
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "bench/Banco.h"
#include "bench/DigitazioneNuda.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/core/editor/StatoEditor.h"
#include "documents/core/lert/DMLert.h"
#include "documents/core/rows/tests/TastieraRighe.h"
#include "documents/invoices/rows/FrameFattureTestoEdit.h"
#include "framework/context/TabXForm.h"
#include "framework/db/Schema.h"
#include "platform/db/Statement.h"
#include "platform/format/Format.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Messages.h"
#include "warehouse/data/DMWarf.h"
#include "warehouse/data/Prezzi.h"

using namespace misure_documenti;

namespace {

// The pages the attachment has fetched so far, read from another attachment.
qint64 pagine(Archivio& a, qint64 attacco)
{
    return a.val(QStringLiteral("SELECT I.MON$PAGE_FETCHES FROM MON$ATTACHMENTS A JOIN MON$IO_STATS I ON "
                                "I.MON$STAT_ID = A.MON$STAT_ID WHERE A.MON$ATTACHMENT_ID = %1")
                     .arg(attacco))
        .toLongLong();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    plat::setLibraryFormats();
    banco::Banco b("bench_righe_fatture");
    const auto [righe, volte] = RigheEVolte(argc, argv, 200, 5);
    Archivio a;
    a.SetUp();
    // Customer 1000 on band 3: every article at its own net price, 5 % off.
    a.preparaFasce(righe);
    const qint64 id = a.testataFattura(false);

    const ModuloFasce modulo(a);
    warf::TTabXForm** slot = modulo.slot;
    // The editor's attachment.
    qint64 attacco = 0;
    {
        plat::Transaction& tr = (*slot)->IBTransaction1;
        tr.startIfNeeded();
        plat::Statement st(&(*slot)->IBDatabase1, &tr);
        st.setSql(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
        st.execQuery();
        attacco = st.field(0).asInt64();
        st.close();
    }

    const qint64 p0 = pagine(a, attacco);
    modulo.decodifiche(righe);
    const double pagineChiamate = double(pagine(a, attacco) - p0) / righe;

    // Typed by keys.
    warf::TStatoEditor stato;
    warf::TFrameFattureTestoEdit frame;
    const auto carica = modulo.apriRighe(frame, stato, id);
    // The keys of row `i`, into the control with the keyboard: the code,
    // Enter to the extension, Enter to the description (the hook), Enter to
    // the unit, Enter to the quantity, the quantity typed over it, Enter to
    // the price (the quantity's exit). `passo` hears each step's end.
    enum Passo { Codice, Aggancio, Invii, Quantita, Uscita };
    auto tastiRiga = [](int i, QLineEdit& quantita, const std::function<void(Passo)>& passo) {
        tastiera_righe::Scrivi(CodiceFascia(i));
        passo(Codice);
        tastiera_righe::Tasto(Qt::Key_Return);   // to the extension
        tastiera_righe::Tasto(Qt::Key_Return);   // to the description: the hook
        passo(Aggancio);
        tastiera_righe::Tasto(Qt::Key_Return);   // to the unit
        tastiera_righe::Tasto(Qt::Key_Return);   // to the quantity
        passo(Invii);
        quantita.selectAll();
        tastiera_righe::Scrivi(QStringLiteral("3"));
        passo(Quantita);
        tastiera_righe::Tasto(Qt::Key_Return);   // to the price: the quantity exit
        passo(Uscita);
    };
    qint64 pagineSenzaAggancio = 0;
    int invioSenzaAggancio = 0;
    auto digita = [&](bool conta) {
        qint64 prima = 0;
        for (int i = 1; i <= righe; ++i) {
            frame.NuovaRiga();
            frame.EditCodiceArticolo->setFocus();
            tastiRiga(i, *frame.EditQuantita, [&](Passo p) {
                if (!conta) return;
                if (p == Aggancio) prima = pagine(a, attacco);
                if (p == Invii) {
                    pagineSenzaAggancio += pagine(a, attacco) - prima;
                    invioSenzaAggancio += 2;
                }
            });
        }
    };
    auto digitate = [&] {
        const plat::MemTable& t = frame.Righe();
        // The last row is still being inserted.
        const int n = t.recordCount() + (t.state() == plat::Dataset::Insert ? 1 : 0);
        return n == righe ? QString() : QStringLiteral("%1 rows typed of %2").arg(n).arg(righe);
    };
    // The values the editor's fields show per row at the hook's Enter keys
    // and at the quantity's exit: the bare form shows as many, in as many
    // fields.
    int cambiAggancio = 0, cambiUscita = 0, nCampi = 0;
    {
        banco::CambiMostrati cambi(frame);
        nCampi = cambi.Campi();
        carica();
        for (int i = 1, prima = 0; i <= righe; ++i) {
            frame.NuovaRiga();
            frame.EditCodiceArticolo->setFocus();
            tastiRiga(i, *frame.EditQuantita, [&](Passo p) {
                if (p == Aggancio) cambiAggancio += cambi.Pieni - prima;
                if (p == Uscita) cambiUscita += cambi.Pieni - prima;
                prima = cambi.Pieni;
            });
        }
    }
    const int perAggancio = (cambiAggancio + righe / 2) / righe, perUscita = (cambiUscita + righe / 2) / righe;

    // The same keys into the bare form: Enter on the extension shows the
    // hook's values in the fields after the walk's, Enter on the quantity
    // the exit's and the total.
    auto nuda = [&](banco::DigitazioneNuda& f) {
        f.Uscita = [&f, perAggancio, perUscita](int c) {
            const int n = f.Campi();
            const QString riga = QString::number(f.Righe());
            if (c == 1)
                for (int j = 0; j < perAggancio; ++j)
                    f.Mostra(j < 2 ? 2 + j : 5 + (j - 2) % (n - 5), QStringLiteral("%1 %2").arg(j).arg(riga));
            if (c == 4) {
                for (int j = 0; j < perUscita; ++j) f.Mostra(n - 1 - j % (n - 5), QStringLiteral("U%1 %2").arg(j).arg(riga));
                f.Totale(riga);
            }
        };
        QElapsedTimer t;
        t.start();
        for (int i = 1; i <= righe; ++i) {
            f.NuovaRiga();
            tastiRiga(i, *f.Campo(4), [](Passo) {});
        }
        const double ms = millisecondi(t);
        b.Richiedi("bench_righe_fatture", f.Righe() == size_t(righe) && f.Campo(0)->text() == CodiceFascia(righe) &&
                                              f.Campo(4)->text() == QLatin1String("3"),
                   QStringLiteral("the bare form took %1 rows, the last one's code \"%2\"")
                       .arg(f.Righe())
                       .arg(f.Campo(0)->text()));
        return ms;
    };
    banco::FiguraDigitazioneNuda(
        b, "bench_righe_fatture", 3,
        "each article's columns a row takes read by its code and its band price at the typed quantity by the band "
        "procedure, each by one prepared statement, one transaction",
        "the same keys, Enter to the next field, as many values shown", nCampi, frame.size(), righe, volte,
        [&] { return modulo.pavimento(righe, 3); }, nuda,
        [&] {
            carica();
            QElapsedTimer t;
            t.start();
            digita(false);
            return millisecondi(t);
        },
        digitate);
    // The rows as typed, for the builds to compare.
    if (frame.Righe().isEditing()) frame.Righe().post();
    banco::Banco::Dettaglio("rows typed: %s", qPrintable(ImprontaRighe(frame.Righe())));
    banco::Banco::Dettaglio("values shown per row: %d at the hook's Enter keys, %d at the quantity's exit", perAggancio,
                            perUscita);

    carica();
    const qint64 p1 = pagine(a, attacco);
    digita(false);
    const double pagineRiga = double(pagine(a, attacco) - p1) / righe;
    carica();
    digita(true);

    // Where a typed row goes: the steps alone, each on the last row.
    auto passo = [&](const std::function<void()>& f) {
        return mediana(volte, [&] {
            QElapsedTimer t;
            t.start();
            for (int i = 0; i < righe; ++i) f();
            return millisecondi(t);
        });
    };
    const double msAggancio = passo([&] { frame.AgganciaArticolo(frame.EditCodiceArticolo->text(), QString()); });
    const double msCatena = passo([&] { frame.AgganciaCatena(); });
    const double msCollegato = passo([&] { frame.AgganciaArticoloColl(); });
    const double msUscita = passo([&] { frame.EditQuantitaExit(); });
    const double msImporto = passo([&] { frame.CalcolaImportoRiga(); });
    banco::Banco::Dettaglio("of which (x %d) hook %.2f ms (with chain %.2f and linked %.2f), quantity exit %.2f ms, "
                            "amount %.2f ms",
                            righe, msAggancio, msCatena, msCollegato, msUscita, msImporto);
    banco::Banco::Dettaglio("pages read per row: %.1f typing, %.1f for a decoding and a band call; Return in the fields "
                            "that do not hook: %lld pages in %d Returns",
                            pagineRiga, pagineChiamate, static_cast<long long>(pagineSenzaAggancio), invioSenzaAggancio);
    a.TearDown();
    return 0;
}
