// "Imp. Ma&g." on a large customer order as the user presses it: an order
// of 500 rows over 500 articles, from the click on the order window's list
// to the refreshed list standing on the committed order, beside the
// library call alone (AnteImpegnoArticoliOrdC of VelmoElab.so) and beside
// a plain INSERT of the same 500 order-movement rows in one transaction
// (kept for information, INFO), beside the least writes of the click's
// whole result (_scritture, INFO) and beside them with what the click needs
// beyond its writes (_scritture_attacchi, goal 2: the user's archive read
// again, the list's first page read again), all in the same run. The
// library cancels a commitment on its next call, which resets the order
// between runs.
//
// Every figure is the median of several runs (the machine may be busy).
//
// Usage: bench_impegno_finestra_ordc [rows] [runs] (default 500, 5).
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "bench/Banco.h"
#include "bench/documents/MisureDocumenti.h"
#include "documents/customer_orders/editor/OrdCForm.h"
#include "documents/customer_orders/list/FrameOrdCEdit1.h"
#include "framework/context/TabXForm.h"
#include "platform/format/Format.h"
#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"

namespace {

using misure_documenti::mediana;
using misure_documenti::millisecondi;

using misure_documenti::Archivio;

[[noreturn]] void fallito(const char* cosa, const plat::ScriptedMessages& m)
{
    std::fprintf(stderr, "%s failed: %s\n", cosa, qPrintable(m.texts().join(QStringLiteral(" | "))));
    std::exit(1);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    banco::Banco b("bench_impegno_finestra_ordc");
    banco::NomeConta = "impegno";
    plat::setLibraryFormats();
    const int righe = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
    const int volte = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
    Archivio a;
    a.SetUp();
    plat::setProgramFolder(a.inst.programFolder());
    QFile::remove(a.inst.programFolder() + QStringLiteral("VelmoElab.so"));
    if (!QFile::link(QStringLiteral(VELMOELAB_SO), a.inst.programFolder() + QStringLiteral("VelmoElab.so"))) {
        std::fprintf(stderr, "cannot link %s\n", VELMOELAB_SO);
        b.Fallito(QStringLiteral("the work did not complete (see the error stream)"));
    }
    a.inst.setUserParameter(a.utente, QStringLiteral("DITTA"), QStringLiteral("UltimaLineaORDC"), QStringLiteral("ORD2"));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO ANAMAG (ID, CODICE, DESCRIZIONE1, UDM, CODIVA) VALUES (GEN_ID(IDANAMAGCOUNTER, 1), "
                         "'B' || :I, 'Articolo ' || :I, 'PZ', 22); I = I + 1; END END")
              .arg(righe));
    const qint64 id = a.ordine(QStringLiteral("ORD2"), QStringLiteral("0900"));
    a.sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                         "INSERT INTO RIGHEORDC (CODICEDOCUMENTO, NRIGA, CODICEARTICOLO, DESCRIZIONE, QUANTITAINCIFRE, "
                         "PREZZOUNITARIO, SCONTO, IMPORTO, CODIVA) VALUES (%2, :I, 'B' || :I, 'Riga ' || :I, 2, 10.5, "
                         "10, 18.9, 22); I = I + 1; END END")
              .arg(righe)
              .arg(id));
    plat::ScriptedMessages& messaggi = b.Messaggi();
    warf::TTabXForm& ctx = **a.contesto(a.utente);
    plat::SiblingLibrary libreria;
    if (!libreria.load(QStringLiteral("VelmoElab.dll"))) fallito("loading the library", messaggi);
    auto ante = libreria.function<int32_t (*)(int32_t, int32_t, int32_t)>("AnteImpegnoArticoliOrdC");
    const QString movimenti = QStringLiteral("SELECT COUNT(*) FROM MOVORD WHERE RIFIDDOC = %1").arg(id);
    auto annulla = [&] {
        if (ante(a.utente, int32_t(id), 0) != 1 || a.val(movimenti) != QLatin1String("0")) fallito("cancelling", messaggi);
    };

    auto misuraPavimentoFinestra = [&] {
        return misure_documenti::InserimentoPreparato(
            ctx.IBDatabase1,
            QStringLiteral("INSERT INTO MOVORD (ID, MAGAZZINO, CAUSALE, DATA, NOMEOPERAZIONE, RIFIDDOC, RIFLINEADOC, "
                           "RIFNRIGADOC, CODICECLIENTE, CODICEARTICOLO, QUANTITAORDINATA, QUANTITAEVASA, "
                           "QUANTITAANNULLATA, PREZZO, DATAREGISTRAZIONE) VALUES (GEN_ID(IDMOVORDCOUNTER, 1), 1, "
                           "'ORC', '2024-07-01', 'ORD.C. 0900', -1, 'ORD2', :N, '1000', :C, 2, 0, 0, 9.45, "
                           "CURRENT_DATE)"),
            righe, [&] { a.sql(QStringLiteral("DELETE FROM MOVORD WHERE RIFIDDOC = -1")); });
    };

    const double chiamata = mediana(volte, [&] {
        QElapsedTimer t;
        t.start();
        BANCO_CONTA_INIZIO();
        const int esito = ante(a.utente, int32_t(id), 0);
        BANCO_CONTA_FINE("-chiamata");
        const double ms = millisecondi(t);
        if (esito != 1 || a.val(movimenti).toInt() != righe) fallito("the library call", messaggi);
        annulla();
        return ms;
    });

    warf::TOrdCForm f(nullptr, a.contesto(a.utente));
    auto misuraLavoroFinestra = [&] {
        if (!f.Posiziona(id)) fallito("standing on the order", messaggi);
        QElapsedTimer t;
        t.start();
        f.FrameOrdCEdit1_1->ButtonImpegnaMagazzino->click();
        QCoreApplication::processEvents();
        const double ms = millisecondi(t);
        if (!f.FrameOrdCEdit1_1->CheckScaricato->isChecked() || f.IdListaCorrente() != QString::number(id) ||
            a.val(movimenti).toInt() != righe)
            fallito("the click", messaggi);
        annulla();
        f.AggiornaLista();
        return ms;
    };
    const banco::Banco::Esito figuraFinestra =
        b.Informazione("bench_impegno_finestra_ordc",
                 "the same order movements by one prepared INSERT in one transaction",
                 volte, misuraPavimentoFinestra, misuraLavoroFinestra);
    const double finestra = figuraFinestra.Lavoro, pavimento = figuraFinestra.Pavimento;
    // Beside it, against the least writes of the click's whole result
    // (INFO) and against them with the least the click needs beyond them
    // (`_scritture_attacchi`, the goal). The window holds the library from
    // its first press to its end, and the library keeps its attachments
    // from one call to the next: the writes' attachment is the floor's own
    // (the bench's), and beyond the writes the press needs the archive the
    // user's parameters name now (the library is given only the user
    // number, and checks that its kept attachment is still the user's), read
    // by one statement kept on an attachment of the user database kept
    // likewise (the bench's context's), and the list reopened on the
    // committed order.
    if (!f.Posiziona(id)) fallito("standing on the order", messaggi);
    misure_documenti::TempiLista lista;
    lista.Istruzione = f.QueryLista.sql();
    for (const QString& p : f.QueryLista.paramNames()) lista.Parametri.emplace_back(p, f.QueryLista.param(p));
    lista.Pagina = std::max(1, f.QueryLista.recordCount());
    misure_documenti::OltreLeScritture oltre;
    oltre.Suffisso = "_attacchi";
    oltre.Descrizione = "the user's archive read by one statement kept on the user database's attachment (kept, as the "
                        "library keeps its own), and the list statement's first page read by a fresh query";
    oltre.Misura = [&] {
        QElapsedTimer t;
        t.start();
        // Its own region (the list's page in it), for the instruction count.
        BANCO_CONTA_INIZIO();
        plat::Statement& s = ctx.IBDatabaseUser.readStatement(
            QStringLiteral("SELECT P.VALORE FROM UTENTI U JOIN TABQORVINE P ON P.UTENTE = U.CODICE AND "
                           "P.INTESTAZIONE = U.DITTA AND P.PARAMETRO = 'Archivio' WHERE U.CODICE = :U"));
        s.setParam(QStringLiteral("U"), a.utente);
        s.execQuery();
        const bool trovato = !s.eof() && !s.field(0).asString().isEmpty();
        s.close();
        const double utenti = millisecondi(t);
        b.Richiedi("bench_impegno_finestra_ordc", trovato, QStringLiteral("the user database names no archive"));
        const double ms = utenti + misure_documenti::PrimaPaginaLista(ctx.IBDatabase1, lista);
        BANCO_CONTA_FINE("-pavimento-oltre");
        return ms;
    };
    const auto conta = [&a](const QString& sql) { return a.val(sql); };
    // What a run or its undo left collected outside the time, and the
    // engine's writes of the pages collected waited for, so that no run of
    // either side writes them.
    const auto raccogli = [&] {
        banco::Banco::Raccogli(conta, {"ORDC", "RIGHEORDC", "PROGMAG", "MOVORD"});
        banco::Banco::AttendiScritture();
    };
    misure_documenti::FiguraScrittureElaborazione(
        b, "bench_impegno_finestra_ordc", 2, ctx.IBDatabase1, volte,
        [&] {
            if (!f.Posiziona(id)) fallito("standing on the order", messaggi);
            BANCO_CONTA_INIZIO();
            f.FrameOrdCEdit1_1->ButtonImpegnaMagazzino->click();
            QCoreApplication::processEvents();
            BANCO_CONTA_FINE("-clic");
            return f.FrameOrdCEdit1_1->CheckScaricato->isChecked() && f.IdListaCorrente() == QString::number(id);
        },
        [&]() -> QString {
            const int n = a.val(movimenti).toInt();
            return n == righe ? QString() : QStringLiteral("%1 order movements written of %2").arg(n).arg(righe);
        },
        [&] {
            annulla();
            f.AggiornaLista();
            return true;
        },
        raccogli, oltre);

    const double aggiornamento = mediana(volte, [&] {
        QElapsedTimer t;
        t.start();
        f.AggiornaLista();
        QCoreApplication::processEvents();
        return millisecondi(t);
    });

    std::fprintf(stderr, "rows %d, runs %d (medians)\n", righe, volte);
    std::fprintf(stderr, "plain INSERT of the order-movement rows, one transaction: %8.1f ms\n", pavimento);
    std::fprintf(stderr, "library call alone (AnteImpegnoArticoliOrdC):              %8.1f ms  (%.2f x the floor)\n", chiamata,
                chiamata / pavimento);
    std::fprintf(stderr, "\"Imp. Ma&g.\" click to the refreshed list:                 %8.1f ms  (%.2f x the floor)\n", finestra,
                finestra / pavimento);
    std::fprintf(stderr, "the list's refresh alone:                                  %8.1f ms\n", aggiornamento);
    libreria.unload();
    plat::setProgramFolder(QString());
    a.TearDown();
    return 0;
}
