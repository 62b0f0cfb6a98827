#pragma once
// Pieces the price-list tool windows build alike: a titled group of radio
// buttons, a push button named for scripts and tests, and the company data
// module a window lends its warehouse data module while it is open.
#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <functional>

namespace warf {

class TDataModuleAzinel;
class TDataModuleWarf;

// A group box titled `titolo` with one radio button per item (ids from 0,
// the first checked) in `gruppo`.
QGroupBox* GruppoRadio(QWidget* padre, const QString& titolo, const QStringList& voci, QButtonGroup*& gruppo,
                       const char* nome);
// A push button that Enter presses when it has the focus.
QPushButton* PulsanteFinestra(QWidget* padre, const QString& testo, const char* nome);

// The supplier look-up of the tool windows (universal search on FORNITO,
// project `progetto`, situations 31/32): code and name into the two fields,
// both emptied when the search is cancelled. False when the search library
// failed (said to the user, the fields as they were).
bool RicercaFornitoreFinestra(QWidget* finestra, int progetto, int utente, QLineEdit* codice, QLineEdit* nome);

// The opening of a tool window on the current warehouse: a warning when the
// warehouse is not in order, the title, and the warehouse in the caption.
void IntestazioneConMagazzino(QWidget* finestra, TDataModuleWarf* dm, const QString& titolo,
                              const std::function<void(const QString&)>& impostaTitolo);

// The company data module of a window: created when the warehouse data
// module has none, and taken back (and freed) when the window closes, so
// that the data module never keeps a pointer to a freed one.
class TAzinelDellaFinestra {
public:
    TAzinelDellaFinestra() = default;
    TAzinelDellaFinestra(const TAzinelDellaFinestra&) = delete;
    TAzinelDellaFinestra& operator=(const TAzinelDellaFinestra&) = delete;
    ~TAzinelDellaFinestra();
    void Presta(TDataModuleWarf* dm);
    void Riprendi(TDataModuleWarf* dm);

private:
    TDataModuleAzinel* proprio_ = nullptr;
};

} // namespace warf
