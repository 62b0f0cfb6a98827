#pragma once
// What Qt alone takes to type or fill document rows: a bare form of plain
// line edits laid out as a rows editor lays out its fields (a caption button
// over each), with no dataset, no binding and no statement. Return leaves a
// field for the next one with its text selected, as the Enter sequence
// enters a field; what a row shows in its other fields (the article's
// description, unit, price, amount, the running total) is set as plain
// texts. A typing bench sends it the same keys, the same way, as it sends
// the rows editor, and shows as many values as the editor's fields showed:
// its time is what of a row no floor of the engine's can show, and a
// row cannot be typed faster than this.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSize>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/Banco.h"

namespace banco {

class DigitazioneNuda : public QWidget {
public:
    // `campi` line edits in one row under their captions, the total below.
    DigitazioneNuda(int campi, QSize dimensione)
    {
        auto* l = new QVBoxLayout(this);
        auto* g = new QGridLayout;
        for (int i = 0; i < campi; ++i) {
            auto* titolo = new QPushButton(QStringLiteral("Campo %1").arg(i + 1), this);
            titolo->setFocusPolicy(Qt::NoFocus);
            auto* e = new QLineEdit(this);
            e->installEventFilter(this);
            g->addWidget(titolo, 0, i);
            g->addWidget(e, 1, i);
            campi_.push_back(e);
        }
        l->addLayout(g);
        totale_ = new QLabel(QStringLiteral("0"), this);
        l->addWidget(totale_);
        resize(dimensione);
    }

    int Campi() const { return int(campi_.size()); }
    QLineEdit* Campo(int i) const { return campi_[size_t(i)]; }
    // Runs as Return leaves field `i`, before the next one is entered.
    std::function<void(int)> Uscita;

    // A new row: what the fields hold kept as the last row, the fields
    // emptied, the focus on the first one.
    void NuovaRiga()
    {
        if (iniziata_) {
            QStringList r;
            for (QLineEdit* e : campi_) r << e->text();
            righe_.push_back(r);
        }
        iniziata_ = true;
        for (QLineEdit* e : campi_)
            if (!e->text().isEmpty()) e->setText(QString());
        campi_.front()->setFocus(Qt::OtherFocusReason);
    }
    // A value the row takes, shown in field `i`.
    void Mostra(int i, const QString& testo)
    {
        QLineEdit* e = campi_[size_t(i) % campi_.size()];
        if (e->text() != testo) e->setText(testo);
    }
    void Totale(const QString& testo) { totale_->setText(testo); }
    size_t Righe() const { return righe_.size() + (iniziata_ ? 1 : 0); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k != Qt::Key_Return && k != Qt::Key_Enter) return false;
        for (size_t i = 0; i < campi_.size(); ++i)
            if (campi_[i] == o) {
                if (Uscita) Uscita(int(i));
                // Entered as the Enter sequence enters a field: text selected.
                if (i + 1 < campi_.size()) campi_[i + 1]->setFocus(Qt::TabFocusReason);
                return true;
            }
        return false;
    }

private:
    std::vector<QLineEdit*> campi_;
    QLabel* totale_ = nullptr;
    std::vector<QStringList> righe_;
    bool iniziata_ = false;
};

// The texts the line edits shown in `finestra` take while it lives: those
// emptied and those given a value; a bench counts them around the steps of
// its work to show as many in the bare form.
class CambiMostrati {
public:
    explicit CambiMostrati(QWidget& finestra)
    {
        for (QLineEdit* l : finestra.findChildren<QLineEdit*>())
            if (l->isVisibleTo(&finestra)) {
                ++campi_;
                ascolti_.push_back(QObject::connect(l, &QLineEdit::textChanged, [this](const QString& t) {
                    ++(t.isEmpty() ? Vuoti : Pieni);
                }));
            }
    }
    ~CambiMostrati()
    {
        for (const auto& c : ascolti_) QObject::disconnect(c);
    }
    CambiMostrati(const CambiMostrati&) = delete;
    CambiMostrati& operator=(const CambiMostrati&) = delete;
    int Campi() const { return campi_; }
    int Vuoti = 0, Pieni = 0;

private:
    int campi_ = 0;
    std::vector<QMetaObject::Connection> ascolti_;
};

// One bare fill of `righe` rows, as a rows import fills them: each a new
// row, then `valori` values shown in its fields in turn, the total last.
// Its milliseconds.
inline double RiempimentoNudo(DigitazioneNuda& f, int righe, int valori)
{
    QElapsedTimer t;
    t.start();
    for (int i = 1; i <= righe; ++i) {
        f.NuovaRiga();
        const QString riga = QString::number(i);
        for (int j = 0; j < valori; ++j) f.Mostra(j, QStringLiteral("%1 %2").arg(j).arg(riga));
        f.Totale(riga);
    }
    return Millisecondi(t);
}

// One run of `giro` on a bare form of `campi` fields, made, shown and
// given the keyboard outside the time, then closed, the keyboard back to
// the window that had it; `giro` returns its own milliseconds. `prima`,
// when given, runs between the form given the keyboard and `giro` (the
// floor's statements: FiguraDigitazioneNuda), so that `giro` comes after
// the engine's code as the work's keys do, not hot from its own form's
// show. `verifica`, when given, says what the run left undone (empty when
// complete), into `mancante` while that is still empty.
inline double UnaDigitazioneNuda(int campi, QSize dimensione, const std::function<double(DigitazioneNuda&)>& giro,
                                 QString* mancante = nullptr,
                                 const std::function<QString(const DigitazioneNuda&)>& verifica = {},
                                 const std::function<void()>& prima = {})
{
    QWidget* precedente = QApplication::activeWindow();
    auto f = std::make_unique<DigitazioneNuda>(campi, dimensione);
    f->show();
    f->activateWindow();
    QElapsedTimer attesa;
    attesa.start();
    while (QApplication::activeWindow() != f.get() && attesa.elapsed() < 2000) QApplication::processEvents();
    Banco::Pausa();
    if (prima) prima();
    const double ms = giro(*f);
    if (mancante && verifica && mancante->isEmpty()) *mancante = verifica(*f);
    f->close();
    f.reset();
    if (precedente) {
        precedente->activateWindow();
        attesa.restart();
        while (QApplication::activeWindow() != precedente && attesa.elapsed() < 2000) QApplication::processEvents();
    }
    return ms;
}

// The figure `nome` beside its least work, alternated run by run with it
// as Banco::Misure alternates: each run of the floor is one bare form of
// `campi` fields, made, shown and given the keyboard outside the time, then
// the floor's statements (`istruzioni`) and the form given the same keys or
// values (`giro`), one after the other as the work does both, so that a
// change of the machine's load falls on both sides alike, and the form's
// keys, as the work's, come after the engine's code (the work's after its
// document's load), never hot from the form's own show just before.
// Prints INFO <nome>, the work against the statements alone (no window
// shows its rows in no time), the bare form's own line on the error
// stream, and RATIO <nome>_nuda against both, each the median of the
// iterations' own ratios; the runs.
inline Banco::Esito FiguraDigitazioneNuda(Banco& b, const char* nome, double goal, const char* floor, const char* cosa,
                                          int campi, QSize dimensione, int righe, int volte,
                                          const Banco::Misura& istruzioni,
                                          const std::function<double(DigitazioneNuda&)>& giro,
                                          const Banco::Misura& lavoro, const Banco::Verifica& verifica = {})
{
    std::vector<double> soloIstruzioni, soloNuda;
    const Banco::Esito e = b.Misure(nome, floor, volte, [&] {
        double s = 0;
        const double n = UnaDigitazioneNuda(campi, dimensione, giro, nullptr, {}, [&] { s = istruzioni(); });
        soloIstruzioni.push_back(s);
        soloNuda.push_back(n);
        return s + n;
    }, lavoro, verifica);
    // The first floor run is the warm-up's.
    if (!soloIstruzioni.empty()) {
        soloIstruzioni.erase(soloIstruzioni.begin());
        soloNuda.erase(soloNuda.begin());
    }
    const double pavimento = Mediana(soloIstruzioni), nuda = Mediana(soloNuda);
    b.Informazione(nome, e.Lavori, soloIstruzioni);
    Banco::Dettaglio("%s: a bare Qt form of %d plain line edits, alternated with the work after the floor's statements, "
                     "%s: %.2f ms for %d rows (%.1f us a row; %.2f times the floor; the work is %.2f times it)",
                     nome, campi, cosa, nuda, righe, righe > 0 ? nuda * 1000 / righe : 0.0,
                     pavimento > 0 ? nuda / pavimento : 0.0, nuda > 0 ? e.Lavoro / nuda : 0.0);
    const std::string riga = std::string(nome) + "_nuda";
    b.Pavimento(riga.c_str(), "the floor's statements and the bare form's same keys or values, alternated with the work");
    b.Rapporto(riga.c_str(), e, goal);
    return e;
}

} // namespace banco
