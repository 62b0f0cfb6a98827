#pragma once
// Pieces the price-list tool windows build alike: a titled group of radio
// buttons, a push button named for scripts and tests, and the company data
// module a window lends its warehouse data module while it is open.
#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QStringList>

namespace warf {

class TDataModuleAzinel;
class TDataModuleWarf;

// A group box titled `titolo` with one radio button per item (ids from 0,
// the first checked) in `gruppo`.
QGroupBox* GruppoRadio(QWidget* padre, const QString& titolo, const QStringList& voci, QButtonGroup*& gruppo,
                       const char* nome);
// A push button that Enter presses when it has the focus.
QPushButton* PulsanteFinestra(QWidget* padre, const QString& testo, const char* nome);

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
