#pragma once
// The frame of a batch run made of phases: the progress window (created on
// the caller's window, hidden again when the run ends), the run log of the
// caller's memo with the start and end times, the titles of the phases
// ("<text> (fase n di m)"), the bar at the nearest whole percentage with the
// window's events processed and its cancel flag read, and the lines of a
// failure or a cancellation. The caller keeps its transaction: the frame
// writes nothing to any archive.
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QPlainTextEdit;
class QWidget;

namespace warf {

class TInfoElabForm;

class TElaborazioneFasi {
public:
    // `finestra` owns the progress window and gives it its icon; `log` may
    // be null (no run log). `numeroFasi` is the m of every title.
    TElaborazioneFasi(QWidget* finestra, QPlainTextEdit* log, int numeroFasi);
    ~TElaborazioneFasi();
    TElaborazioneFasi(const TElaborazioneFasi&) = delete;
    TElaborazioneFasi& operator=(const TElaborazioneFasi&) = delete;

    // "<testo> (fase n di m)".
    static QString TitoloFase(const QString& testo, int fase, int numeroFasi);
    // The time of day as hh:nn:ss.
    static QString Ora();

    TInfoElabForm& Info() { return *info_; }
    int NumeroFasi() const { return numeroFasi_; }
    int FaseCorrente() const { return fase_; }

    // Shows the progress window, bar and cancel button hidden, with `riga2`
    // centred in its second line, and lets it paint.
    void Mostra(const QString& riga2 = QString());
    void Nascondi();

    // Disables the widgets for the life of the frame (or until
    // SbloccaComandi); each gets back the state it had.
    void BloccaComandi(const QList<QWidget*>& comandi);
    void SbloccaComandi();

    // Appends a line to the log.
    void Registra(const QString& riga);
    // "Ora inizio elaborazione: " / "Ora fine elaborazione: " with the time.
    void Inizio();
    void Fine();

    // Phase `n`: its title in the progress window's second line (the first
    // with `primaRiga`, the other line then cleared) and in the log; the bar
    // and the cancel button are hidden until MostraAvanzamento.
    void Fase(int n, const QString& testo, bool primaRiga = false);
    // Bar at 0, shown with the cancel button.
    void MostraAvanzamento();
    // `fatti` of `totale` done, `riga2` (when not empty) in the second line;
    // the bar at the nearest whole percentage, pending events processed,
    // then the cancel flag read: false once the user has cancelled, after
    // "Elaborazione annullata" has gone to the log.
    bool Avanza(qint64 fatti, qint64 totale, const QString& riga2 = QString());
    bool Annullato() const;

    // A failed phase: `linea` and the database's text to the log, the
    // progress window hidden, PrimaDelMessaggio called and the error
    // "Elaborazione interrotta" shown, followed (after an empty line) by
    // `causa` when given: the failure in the user's words and what to do.
    void Fallimento(const QString& linea, const QString& testoDb, const QString& causa = QString());
    // What the caller ends before the failure's message: its transaction
    // rolled back, its holds let go, so that nothing of the failed run stays
    // open while the message waits for the user.
    std::function<void()> PrimaDelMessaggio;

    // Called by Avanza after the events and before the cancel flag is read,
    // with the current phase (a seam for tests and for callers that must
    // answer between chunks).
    std::function<void(TElaborazioneFasi&)> OnAvanza;

    // Events processed so far by Avanza and Mostra.
    int EventiElaborati() const { return eventi_; }

private:
    QPointer<QWidget> finestra_;
    QPointer<QPlainTextEdit> log_;
    std::unique_ptr<TInfoElabForm> info_;
    int numeroFasi_ = 0;
    int fase_ = 0;
    int eventi_ = 0;
    bool annullataRegistrata_ = false;
    std::vector<std::pair<QPointer<QWidget>, bool>> bloccati_;
};

} // namespace warf
