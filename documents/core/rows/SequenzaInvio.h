#pragma once
// The Enter-key sequence of a row editor's fields and the field handlers
// every row editor shares. Each field of the sequence is described once
// (its name, its column, the control that follows it when the company's
// sequence names no target, and whether a failed article link sends the
// user back to the code); the sequence filters the fields' key and focus
// events:
// - Enter moves the focus along the company's sequence (the editor's lists)
//   or to the fixed next control, and then links the article, adds a row,
//   looks for exceptions and explodes kits as the lists say; Enter in an
//   empty first field passes on untouched.
// - Tab moves the focus by the ordinary tab order (or, for an editor that
//   asks, leaves it where it is) and then runs the same steps as Enter (Qt
//   would otherwise take Tab before any handler).
// - Entering a field selects its text, so that typing replaces it (the
//   mouse places the caret instead; the window coming back to the field it
//   left keeps it as it was), and remembers the text; leaving it calls the editor's
//   exit handler with that text. Another window taking the focus (a
//   dialog) leaves a field only when its text changed meanwhile, the
//   article's fields (Distinta) always.
// - Keys typed on while a box of the exit handler or of the steps is open
//   are handed to the field the focus moved to once the box closes
//   (plat::HeldKeys).
// The editor gives the steps as callbacks; what differs between editors is
// the field table and those callbacks, never this class.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <vector>

class QWidget;

namespace warf {

struct TCampoInvio {
    QWidget* Campo = nullptr;
    QString Nome;                     // the name the sequence looks the field up by
    QString Colonna;                  // its column in the sequence lists
    QWidget* Prossimo = nullptr;      // fixed next control
    bool RifocalizzaCodice = false;   // a failed link puts the focus back on the code
    bool Distinta = false;            // Enter and Tab look for the article's kit
    bool Primo = false;               // Enter does nothing while the field is empty
};

// The sequence lists of the loaded rows, owned by the editor.
struct TListeInvio {
    QStringList& Origini;
    QStringList& Destinazioni;
    QStringList& Decodifica;
    QStringList& NuovoRecord;
    QStringList& Eccezioni;
};

class TSequenzaInvio : public QObject {
    Q_OBJECT
public:
    TSequenzaInvio(QWidget& frame, TListeInvio liste, QObject* parent = nullptr);

    // Adds a field and starts filtering its events.
    void Aggiungi(const TCampoInvio& campo);
    const TCampoInvio* Campo(const QWidget* w) const;

    // ---- What the editor gives; an empty step does nothing.
    // Moves the focus from the named field along the lists; false when the
    // lists name no target.
    std::function<bool(const QString& nome)> MuoviFocus;
    // Links the article of the code and extension now in the fields.
    std::function<bool()> DecodificaArticolo;
    std::function<void()> NuovaRiga, CercaEccezioni, CercaDistinta, FocusCodice;
    // A field was left: the field and the text it had when entered.
    std::function<void(const TCampoInvio&, const QString& ingresso)> Uscita;
    // Events are not handled (rows read-only, a load in progress).
    std::function<bool()> Sospesa;
    // Tab runs the steps in the field it was pressed in, the focus stays.
    bool TabSulPosto = false;

    // Enter in the field: false when it passed on untouched.
    bool Invio(QWidget* campo);
    // Tab (or Backtab) in the field: the focus moves by the tab order
    // (unless TabSulPosto), then the steps after the move run.
    bool Tab(QWidget* campo, bool indietro);
    // The text the field had when it was last entered.
    QString ValoreInIngresso(const QString& colonna) const { return ingresso_.value(colonna); }
    void RicordaValore(const QString& colonna, const QString& testo) { ingresso_[colonna] = testo; }

    // Whether leaving `colonna` (field or grid column) links the article:
    // the extension when the lists name no linking column, else any listed one.
    static bool UscitaCollega(const QStringList& decodifica, const QString& colonna);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void dopoSpostamento(const TCampoInvio& c);
    QWidget& frame_;
    TListeInvio liste_;
    std::vector<TCampoInvio> campi_;
    QHash<QString, QString> ingresso_;
    // The field of the sequence that last took the focus.
    QPointer<QWidget> ultimo_;
    // The steps after a move are running (the link of the field left).
    bool dopoSpostamento_ = false;
};

// A one-shot deferral of a decoding: each Riavvia restarts the wait, the
// step runs once after the last one (400 ms), the timer off before it runs.
class TRitardoDecodifica : public QObject {
    Q_OBJECT
public:
    explicit TRitardoDecodifica(std::function<void()> passo, QObject* parent = nullptr, int ms = 400);
    void Riavvia() { timer_.start(); }
    void Ferma() { timer_.stop(); }
    bool Attivo() const { return timer_.isActive(); }

private:
    QTimer timer_;
    std::function<void()> passo_;
};

// ---- Field steps as values in, values out.

// A band proposal is asked about when it is above 1e-7 and differs from
// the row's price by more than 1e-7.
bool PropostaDaChiedere(double proposto, double prezzo);
// The question of a proposed price; numbers rounded to `decimali`, as plain
// decimal text with the decimal comma.
QString TestoPropostaPrezzo(const QString& codice, const QString& estensione, double prezzo, double s1, double s2,
                            double s3, const QString& quantita, int decimali);
// The warning for a whole quantity that is not a multiple of a positive
// sales unit; empty when there is nothing to say.
QString AvvisoUnitaVendita(const QString& quantita, double unitaVendita);
// A price or discount text as the number compared on leaving: rounded to
// `decimali`, 0 when not a number.
double ValoreUscita(const QString& testo, int decimali);

} // namespace warf
