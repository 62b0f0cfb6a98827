#pragma once
// The bar of row commands under the rows grid of a document editor. The
// window handles the clicks; the bar lays out the row commands, keeps the
// read-only rule and the delete padlock beside "Elimina": open, a row is
// deleted plainly; closed, it is deleted with history (a cause and a log
// row). The user can only close it; it opens again only when the window
// presets it for newly opened rows.
//
// Each editor's bar derives from this one: it gives the order of the
// first-row commands and the situations its padlock help lists, and adds
// its own commands to the two rows.
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QStringList>
#include <initializer_list>

#include "platform/ui/Form.h"

namespace warf {

class TDataModuleLert;
class TTabXForm;

class TBarraRighe : public plat::Frame {
    Q_OBJECT
public:
    // The first-row commands every editor has; the padlock follows Elimina.
    // Trasporto ("T&rasporto") and Barcode ("BARCODE") are there only when
    // the editor lists them (PulsanteComando gives them).
    enum class Comando { Nuovo, Inserisci, Memorizza, Annulla, Elimina, Azzera, Frasi, Chiudi, Trasporto, Barcode };

    // Set by the window before the bar's Inizializza.
    TTabXForm** SlotContesto = nullptr;
    TDataModuleLert* ModuloDocumenti = nullptr;

    // Sets the delete padlock open or closed.
    void ImpostaLucchetto(bool aperto);
    // True when the padlock is closed: a deletion keeps its history.
    bool LucchettoChiuso() const;

    void ButtonEliminaUnLockClick();
    void ButtonEliminaHelpClick();

    // The padlock help: when it is open or closed, the situations in which
    // it is proposed closed (the printed document first, the user's click
    // last, the editor's own `situazioni` between) and how to open it again.
    static QString ComponiAiutoLucchetto(const QStringList& situazioni);

    QPushButton *ButtonNuovo = nullptr, *ButtonInserisci = nullptr, *ButtonMemorizza = nullptr, *ButtonAnnulla = nullptr,
                *ButtonElimina = nullptr, *ButtonEliminaLock = nullptr, *ButtonEliminaUnLock = nullptr,
                *ButtonEliminaHelp = nullptr, *ButtonAzzera = nullptr, *ButtonFrasi = nullptr, *ButtonChiudi = nullptr;

protected:
    // The bar named `nome` with the first-row commands in the order of
    // `primaRiga` (each of Comando once); `aiutoLucchetto` is the text of
    // the padlock help.
    TBarraRighe(const QString& nome, std::initializer_list<Comando> primaRiga, const QString& aiutoLucchetto,
                QWidget* parent);

    // A button named `nome` of `genitore` (the bar when null), added at the
    // end of `riga`, before its closing stretch.
    QPushButton* Pulsante(QBoxLayout* riga, const char* nome, const QString& testo, QWidget* genitore = nullptr);
    // Adds `w` at the end of `riga`, before its closing stretch.
    static void Aggiungi(QBoxLayout* riga, QWidget* w);
    // The button of a first-row command the editor listed; null otherwise.
    QPushButton* PulsanteComando(Comando c) const;

    // The barcode entry with amounts: a panel, hidden, at the end of `riga`,
    // with "Q.ty", "Sconto", "Tot importo" and the barcode field.
    struct TPannelloBarcode {
        QFrame* Pannello = nullptr;
        QPushButton *Quantita = nullptr, *Sconto = nullptr, *Importo = nullptr;
        QLineEdit* Edit = nullptr;
    };
    TPannelloBarcode PannelloBarcodeImporti(QBoxLayout* riga);

    // The common row commands but Chiudi, and the editor's `propri`, follow `abilita`.
    void AbilitaComandiRighe(const QList<QWidget*>& propri, bool abilita);
    // The same for rows opened for reading or editing: Chiudi stays enabled.
    void ComandiRigheSolaLettura(const QList<QWidget*>& propri, bool abilita);

    // A company (or user) setting; empty without the documents module or on a failed read.
    QString Parametro(const QString& nome, bool perUtente = false) const;

    // The two rows of the bar, each closed by a stretch.
    QHBoxLayout* Riga1 = nullptr;
    QHBoxLayout* Riga2 = nullptr;

private:
    QString aiutoLucchetto_;
    QPushButton *trasporto_ = nullptr, *barcode_ = nullptr;
};

} // namespace warf
