#pragma once
// The style of the windows for hand-held terminals: a client area of
// 232 x 286 pixels whose pages replace one another like the screens of a
// terminal, scaled as a whole by a percentage; errors shown on a page of
// their own; barcode scanners that type a code and press Enter, after which
// the edit is emptied and keeps the focus for the next scan.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSize>
#include <QStackedWidget>
#include <functional>

namespace warf::terminale {

constexpr int LarghezzaClient = 232;
constexpr int AltezzaClient = 286;

// The client size at `percento` (unscaled when not above 0).
QSize DimensioneClient(int percento);
// `valore` pixels at `percento` (unchanged when not above 0).
int Scala(int valore, int percento);

// Fixes a terminal window (or dialog) to the client size at `percento`,
// its type and its layout's margins scaled with it.
void ScalaFinestraTerminale(QWidget* finestra, int percento);

// The pages of a terminal window, one shown at a time. Showing a page
// remembers the one before, for the error page's return.
class TPagineTerminale : public QStackedWidget {
    Q_OBJECT
public:
    explicit TPagineTerminale(QWidget* parent = nullptr);

    // Adds a page and answers its index.
    int AggiungiPagina(QWidget* pagina);
    // Shows page `indice`; the page shown before becomes the previous one
    // (unless it is the same page).
    void Mostra(int indice);
    int Corrente() const { return currentIndex(); }
    int Precedente() const { return precedente_; }

    // Fixes `finestra` to the client size at `percento`, with every font of
    // the pages scaled with it.
    void ScalaFinestra(QWidget* finestra, int percento);
    int Percentuale() const { return percento_; }

private:
    int precedente_ = 0;
    int percento_ = 0;
};

// The error page: the message wrapped over the page, "Ok", and a second
// button shown only when the caller offers it.
class TPaginaErrore : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaErrore(const QString& testoSecondo, QWidget* parent = nullptr);
    void Imposta(const QString& messaggio, bool conSecondo);

    QLabel* LabelMessaggio;
    QPushButton* ButtonOk;
    QPushButton* ButtonSecondo;
};

// A scanner's field: Enter hands the text to `azione` (a non-empty text
// only when `soloPieno`), after the edit was emptied; the focus stays in
// the edit unless `azione` moved it. An exception of `azione` is shown as
// the internal error and never leaves the handler.
void CollegaScansione(QLineEdit* edit, std::function<void(const QString&)> azione, bool soloPieno = true);

// A caption on one line or wrapped, in the page's type.
QLabel* Etichetta(const QString& testo, QWidget* padre, bool aCapo = false);
// A command button of a terminal page: Enter presses it while it has the
// focus.
QPushButton* Pulsante(const QString& testo, QWidget* padre, const char* nome);
// A caption in bold red, for messages (keeps the page's scaled type).
void Evidenzia(QLabel* etichetta);

} // namespace warf::terminale
