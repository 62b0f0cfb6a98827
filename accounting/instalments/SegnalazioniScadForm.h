#pragma once
// The list of findings about instalments shown before a bank file or a
// print: one row per finding (document date and number, customer,
// instalment, text), a message panel (yellow for warnings that let the
// user go on, red for findings that stop), and either "Ok" and "Cancel" or
// "Chiudi" alone.
//
//     TSegnalazioniScadForm f(owner, &modulo);
//     f.SettaTitoloFinestra(...); f.SettaTitoloGriglia(...);
//     f.CaricaSegnalazioni(segnalazioni);
//     f.MostraPulsanti(TPulsantiSegnalazioni::OkCancel);
//     if (f.showModal() == plat::mrOk) ...
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "accounting/instalments/DMScadPag.h"
#include "platform/ui/Form.h"

namespace warf {

enum class TPulsantiSegnalazioni : quint8 { OkCancel = 0, Chiudi = 1 };
enum class TTipoMessaggioSegnalazioni : quint8 { Avviso = 0, Bloccante = 1 };

class TSegnalazioniScadForm : public plat::Dialog {
    Q_OBJECT
public:
    // The module gives the user and company of the caption.
    TSegnalazioniScadForm(QWidget* owner, TDataModuleScadPagF** modulo);

    QLabel* LabelTitolo;
    QTreeWidget* ListaSegnalazioni;  // Data, Numero, Cod. Cli., Rata, Avviso
    QLabel* PanelMessaggio;           // hidden until a message is set
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonChiudi;
    QString Messaggio;  // the message as set ("\r" between its lines)

    // The caption: the title, the user and the company.
    void SettaTitoloFinestra(const QString& titolo);
    void SettaTitoloGriglia(const QString& testo);
    void CaricaSegnalazioni(const ArrayOfSegnalazioniScad& segnalazioni);
    void MostraPulsanti(TPulsantiSegnalazioni pulsanti);
    void SettaMessaggio(TTipoMessaggioSegnalazioni tipo, const QString& testo);

private:
    TDataModuleScadPagF** modulo_;
};

} // namespace warf
