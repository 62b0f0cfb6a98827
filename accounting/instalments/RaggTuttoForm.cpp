/*
 * Groups in one go the instalments of a session that share person, due date and both banks.
 * CaricaAnteprima reads the session into memory, has PianificaRaggruppamenti build the groups and
 * shows one preview row for each, the instalment the group starts from. ButtonOkClick first checks
 * the total of the selected groups, then asks, then hands them one by one to the data module. It
 * depends on the plan, type and session left by CaricaAnteprima, which must therefore run first.
 */
#include "accounting/instalments/RaggTuttoForm.h"

#include <QApplication>
#include <QHash>
#include <QSet>
#include <cmath>
#include <memory>

#include "accounting/contab/TipiContab.h"
#include "framework/context/TabXForm.h"
#include "framework/db/TransazioneBreve.h"
#include "framework/ui/dialogs/Avvisi.h"
#include "framework/ui/dialogs/ComunicazioneForm.h"
#include "framework/ui/grid/ZynGrid.h"
#include "platform/db/Statement.h"

namespace warf {

namespace {

// A person code as the archive compares it (trailing blanks do not count).
QString persona(const QString& codice)
{
    int n = codice.size();
    while (n > 0 && codice.at(n - 1) == QLatin1Char(' ')) --n;
    return codice.left(n);
}

// Whether a row may start a group. A TipoDoc 1 row, which ButtonOkClick counts as negative, passes
// raggruppabile and so can join a group, but it cannot start one.
bool candidato(const TRigaPianoRaggruppamento& r)
{
    return r.CodiceIntRaggrupp == 0 && r.TipoDoc == 0 && r.Raggruppato <= 0;
}

// Free to be grouped with another instalment.
bool raggruppabile(const TRigaPianoRaggruppamento& r)
{
    return r.Emessa == 0 && r.Pagato == 0 && r.Contabilizzato == 0 && r.Raggruppato == 0 && r.CodiceIntRaggrupp >= 0;
}

// Two rows go together when these keys are equal. The separator keeps neighbouring values apart:
// banks 1 and 23 would otherwise read the same as 12 and 3. A missing due date becomes an empty
// part, so undated rows match undated rows only.
QString chiaveCompatibilita(const TRigaPianoRaggruppamento& r)
{
    return persona(r.CodicePersona) + QChar(0x1f) +
           (r.DataScadenza.isValid() ? QString::number(r.DataScadenza.toJulianDay()) : QString()) + QChar(0x1f) +
           QString::number(r.BancaAppoggio) + QChar(0x1f) + QString::number(r.NsBanca);
}

// Rounds to the nearest whole number: 1 of 3 gives 33, 2 of 3 gives 67. An empty total gives 0
// instead of a division by zero.
int percentuale(qsizetype posizione, qsizetype totale)
{
    return totale <= 0 ? 0 : int(std::lround(double(posizione) * 100.0 / double(totale)));
}

// The percentage shown while a loop runs, painted only when it changes.
class TAvanzamento {
public:
    explicit TAvanzamento(TComunicazioneForm* f) : f_(f) {}
    void operator()(int p)
    {
        if (!f_ || p == ultimo_) return;
        ultimo_ = p;
        f_->ImpostaAvanzamento(quint8(qBound(0, p, 100)));
    }

private:
    TComunicazioneForm* f_;
    // Not a possible percentage, so the first call paints even when it is 0.
    int ultimo_ = -1;
};

} // namespace

// Walks the rows in the order given, and that order decides which row starts a group. With free
// candidates 10, 11 and 12 sharing one key, 10 takes 11 and 12, and these are skipped when their
// turn comes. No row ends up in two groups.
ArrayOfRaggScadenze PianificaRaggruppamenti(const QList<TRigaPianoRaggruppamento>& righe,
                                            const std::function<void(int)>& avanzamento)
{
    // The groupable rows by what must coincide, ascending by key.
    QHash<QString, QList<qint32>> compatibili;
    {
        // Pointers into righe, which stays unchanged throughout, so the sort moves no rows.
        QList<const TRigaPianoRaggruppamento*> liberi;
        for (const TRigaPianoRaggruppamento& r : righe)
            if (raggruppabile(r)) liberi << &r;
        std::sort(liberi.begin(), liberi.end(),
                  [](const auto* a, const auto* b) { return a->CodiceInterno < b->CodiceInterno; });
        for (const TRigaPianoRaggruppamento* r : liberi) compatibili[chiaveCompatibilita(*r)].append(r->CodiceInterno);
    }
    // Counted beforehand as the total for the percentage.
    qsizetype candidati = 0;
    for (const TRigaPianoRaggruppamento& r : righe) candidati += candidato(r) ? 1 : 0;

    ArrayOfRaggScadenze piano;
    QSet<qint32> raggruppate;
    qsizetype posizione = 0;
    for (const TRigaPianoRaggruppamento& r : righe) {
        if (!candidato(r)) continue;
        ++posizione;
        // Reported before the row can be skipped, so the last candidate brings the progress to 100
        // even if it starts no group.
        if (avanzamento) avanzamento(percentuale(posizione, candidati));
        if (raggruppate.contains(r.CodiceInterno)) continue;
        TRaggScadenze g{r.CodiceInterno, {}};
        // The row's own key is in this list when the row is itself free, hence the test against
        // it.
        for (qint32 k : compatibili.value(chiaveCompatibilita(r)))
            if (k != r.CodiceInterno && !raggruppate.contains(k)) g.Compatibili.append(k);
        // A row without partners is not marked as taken, so a later candidate with the same key
        // may still take it.
        if (g.Compatibili.isEmpty()) continue;
        for (qint32 k : g.Compatibili) raggruppate.insert(k);
        // The start of a group is taken too: a later candidate that is not
        // free itself would otherwise take it into a second group, counting
        // its amount twice.
        raggruppate.insert(r.CodiceInterno);
        piano.append(g);
    }
    return piano;
}

TRaggTuttoForm::TRaggTuttoForm(QWidget* owner, TDataModuleScadPagF** modulo)
    : TAnteprimaRaggruppamento(owner, modulo, true, QStringLiteral("Selez. Tutto"), QStringLiteral("Deselez. Tutto"))
{
    setObjectName(QStringLiteral("RaggTuttoForm"));
    TTabXForm& ctx = Contesto();
    setCaption(QStringLiteral("Raggruppa tutte scadenze - Utente: ") + ctx.GetNomeUser() + QStringLiteral(" - Ditta: ") +
               ctx.Ditta);
    LabelAiuto->hide();
}

// Returns false when no group can be formed. Type and session are kept for ButtonOkClick, which
// has no other source for them.
bool TRaggTuttoForm::CaricaAnteprima(qint32 sessione, quint8 tipo)
{
    tipo_ = tipo;
    sessione_ = sessione;
    auto comunicazione = std::make_unique<TComunicazioneForm>(this, QStringLiteral("Calcolo anteprima in corso"), true);
    comunicazione->show();
    QApplication::processEvents();
    // The old preview and plan go before the reading, so a failed read cannot leave groups of an
    // earlier session ready to be confirmed.
    SvuotaAnteprima();
    Raggruppamenti.clear();

    QList<TRigaPianoRaggruppamento> righe;
    {
        plat::Database& db = Contesto().IBDatabase1;
        // Reading ends with this block; the planning below works on the copied rows, with no
        // statement open.
        TransazioneLettura tr(&db);
        plat::Statement s(&db, tr.get());
        // The order matters to the plan: the earliest document by date, then number, then key
        // becomes the start of its group. The fields below are read by position and must follow
        // this column list.
        ImpostaIstruzione(s,
                          QStringLiteral("SELECT CODICEINTERNO, CODICEPERSONA, DATASCADENZA, CODICEBANCAAPPOGGIO, CODICENSBANCA, "
                                         "TIPODOC, RAGGRUPPATO, CODICEINTRAGGRUPP, EMESSARICHIESTAPAGAMENTO, PAGATO, "
                                         "CONTABILIZZATO, DATADOCUMENTO, NUMERODOCUMENTO, LINEADOCUMENTO, IMPORTORATA, "
                                         "IMPORTODOCUMENTO, NUMERORATA, TOTALERATE FROM EDITASCA "
                                         "WHERE CODICESESSIONE = :SESSIONE ORDER BY DATADOCUMENTO, NUMERODOCUMENTO, CODICEINTERNO"),
                          {{QStringLiteral("SESSIONE"), sessione}});
        for (s.execQuery(); !s.eof(); s.next()) {
            TRigaPianoRaggruppamento r;
            r.CodiceInterno = qint32(s.field(0).asInt64());
            r.CodicePersona = s.field(1).asString();
            // A null date is kept as an invalid one, which the compatibility key and the preview
            // both test for.
            r.DataScadenza = s.field(2).isNull() ? QDate() : s.field(2).asDate();
            r.BancaAppoggio = s.field(3).asInt64();
            r.NsBanca = s.field(4).asInt64();
            r.TipoDoc = s.field(5).asInt64();
            r.Raggruppato = s.field(6).asInt64();
            r.CodiceIntRaggrupp = s.field(7).asInt64();
            r.Emessa = s.field(8).asInt64();
            r.Pagato = s.field(9).asInt64();
            r.Contabilizzato = s.field(10).asInt64();
            // From here on the values are kept as read, because they are shown in the preview and
            // not calculated with.
            r.DataDocumento = s.field(11).v;
            r.NumeroDocumento = s.field(12).v;
            r.LineaDocumento = s.field(13).v;
            r.ImportoRata = s.field(14).v;
            r.ImportoDocumento = s.field(15).v;
            r.NumeroRata = s.field(16).v;
            r.TotaleRate = s.field(17).v;
            righe.append(std::move(r));
        }
        s.close();
    }
    TAvanzamento avanzamento(comunicazione.get());
    // Passed by reference, so the plan calls this very object and not a copy of it.
    Raggruppamenti = PianificaRaggruppamenti(righe, std::ref(avanzamento));

    // Points into righe, which must not change until the preview rows are built.
    QHash<qint32, const TRigaPianoRaggruppamento*> perCodice;
    for (const TRigaPianoRaggruppamento& r : righe) perCodice.insert(r.CodiceInterno, &r);
    std::vector<plat::Dataset::Row> anteprima;
    anteprima.reserve(size_t(Raggruppamenti.size()));
    for (const TRaggScadenze& g : Raggruppamenti) {
        // The lookup cannot miss, since each group starts from a row of righe.
        const TRigaPianoRaggruppamento& r = *perCodice.value(g.CodiceInterno);
        // The values are matched to the preview's columns by position, so a change of order here
        // must be made there too.
        anteprima.push_back({r.DataDocumento, r.NumeroDocumento, r.LineaDocumento, QStringLiteral("F"),
                             r.DataScadenza.isValid() ? QVariant(r.DataScadenza) : QVariant(), r.ImportoRata,
                             r.ImportoDocumento, r.NumeroRata, r.TotaleRate, r.CodiceInterno});
    }
    RiempiAnteprima(std::move(anteprima));
    for (const char* c : {"ImportoRata", "ImportoDocumento"})
        GridAnteprima->ImpostaLarghezzaColonna(TabAnteprima.fieldIndex(QLatin1String(c)), 120);
    for (const char* c : {"NumeroRata", "TotaleRate"})
        GridAnteprima->ImpostaLarghezzaColonna(TabAnteprima.fieldIndex(QLatin1String(c)), 60);
    comunicazione.reset();
    return !TabAnteprima.isEmpty();
}

// Checks every selected group before the first one is written. Groups already made are not undone
// when a later one fails, so an unacceptable total has to be found beforehand.
void TRaggTuttoForm::ButtonOkClick()
{
    if (ScadenzeSelezionate.isEmpty()) {
        Avviso(QStringLiteral("Nessuna scadenza selezionata"));
        return;
    }
    const qsizetype gruppi = Raggruppamenti.size();
    {
        auto comunicazione = std::make_unique<TComunicazioneForm>(this, QStringLiteral("Verifica importi in corso"), true);
        comunicazione->show();
        QApplication::processEvents();
        // The signed amounts of the session in cents, as the grouping sums them.
        QHash<qint32, qint64> importi;
        {
            plat::Database& db = Contesto().IBDatabase1;
            TransazioneLettura tr(&db);
            plat::Statement s(&db, tr.get());
            ImpostaIstruzione(s,
                              QStringLiteral("SELECT CODICEINTERNO, TIPODOC, IMPORTORATA FROM EDITASCA WHERE CODICESESSIONE = "
                                             ":SESSIONE"),
                              {{QStringLiteral("SESSIONE"), sessione_}});
            for (s.execQuery(); !s.eof(); s.next()) {
                // Whole cents keep the sums exact. Rounding is needed because 19.99 times 100
                // falls just below 1999 in floating point and a plain cast would give 1998.
                const qint64 c = std::llround(s.field(2).asFloat() * 100.0);
                importi.insert(qint32(s.field(0).asInt64()), s.field(1).asInt64() == 1 ? -c : c);
            }
            s.close();
        }
        TAvanzamento avanzamento(comunicazione.get());
        for (qsizetype i = 0; i < gruppi; ++i) {
            avanzamento(percentuale(i + 1, gruppi));
            const TRaggScadenze& g = Raggruppamenti.at(i);
            if (!Selezionata(g.CodiceInterno)) continue;
            qint64 somma = importi.value(g.CodiceInterno);
            // A key no longer in the session counts as 0.
            for (qint32 k : g.Compatibili) somma += importi.value(k);
            // At least one cent must remain: 100.00 with a TipoDoc 1 row of 100.00 gives 0 and is
            // refused, with one of 99.99 it gives 1 and passes. One refusal stops the whole
            // command, and the dialog stays open with nothing written.
            if (somma < 1) {
                comunicazione.reset();
                Avviso(QStringLiteral("Attenzione: il raggruppamento fatto a partire dalla scadenza con CodiceInterno ") +
                       QString::number(g.CodiceInterno) + QStringLiteral(" non produce un ") +
                       QStringLiteral("importo maggiore di 0"));
                return;
            }
        }
    }
    // Asked outside the block above, when its progress window is closed and its reading is over. A
    // refusal leaves the dialog open.
    if (!Conferma(QStringLiteral("Procedo a raggruppare le scadenze selezionate?"))) return;

    auto comunicazione = std::make_unique<TComunicazioneForm>(this, QStringLiteral("Raggruppamento in corso"), true);
    comunicazione->show();
    QApplication::processEvents();
    TAvanzamento avanzamento(comunicazione.get());
    for (qsizetype i = 0; i < gruppi; ++i) {
        avanzamento(percentuale(i + 1, gruppi));
        const TRaggScadenze& g = Raggruppamenti.at(i);
        if (!Selezionata(g.CodiceInterno)) continue;
        QString errore;
        // Kept apart from the text, since an exception may carry an empty message.
        bool fallito = true;
        try {
            (*Modulo)->RaggruppaScadenze(tipo_, sessione_, g.CodiceInterno, g.Compatibili);
            fallito = false;
        } catch (const ErroreContabilita& e) {
            errore = e.testo();
        } catch (const std::exception& e) {
            errore = QString::fromUtf8(e.what());
        }
        if (fallito) {
            comunicazione.reset();
            Errore(QStringLiteral("Errore durante il raggruppamento fatto a partire dalla scadenza con CodiceInterno ") +
                   QString::number(g.CodiceInterno) + QStringLiteral(":") + errore +
                   QStringLiteral("\r\r(I precedenti raggruppamenti sono comunque validi)"));
            // The groups after the failed one are not tried.
            break;
        }
    }
    comunicazione.reset();
    // Reached after a failure too, because the groups made before it remain in the session.
    setModalResult(plat::mrOk);
}

} // namespace warf
