#pragma once
// The serial commands of the transport-note editor's rows page: the
// serials created for the rows of an incoming note (with their lot,
// splitting the row into parcels, and their labels), a serial searched,
// proposed or consulted for the current row, the virtual serials of an
// article's units, the codes and lot of a row's serial, and the quantity
// change of a row taken from an order, made in step with the order by the
// processing library. The commands live on an object owned by the editor,
// which adds their items to the rows popup and connects the buttons.
#include <QObject>
#include <QString>
#include <functional>

#include "documents/core/editor/Aiutante.h"

class QAction;

namespace plat {
class MemTable;
}

namespace warf {

class TDDTForm;
class TDataModuleLert;
class TFrameDDTTestoButton;
class TFrameDDTTestoEdit;

class TComandiSerialiDDT : public TAiutante {
    Q_OBJECT
public:
    // The popup's items; the rows bar's buttons come with CollegaPulsanti.
    explicit TComandiSerialiDDT(TDDTForm& editor);
    // "SERIALI VIRT." and "COD2 e SERIALE" of the rows bar, once it is made.
    void CollegaPulsanti(TFrameDDTTestoButton& barra);

    TDDTForm& Editor;
    QAction *Creaseriali1 = nullptr, *Cercaseriale1 = nullptr, *Proponiseriale1 = nullptr,
            *Consultaseriale1 = nullptr, *Modificaquantitconsincrosuordine1 = nullptr;

    // "Crea seriale": the serial dialog for the rows; the serials and their
    // lot written and committed, the rows saved right after.
    void Creaseriali1Click();
    // "Cerca seriale": a serial of the row's article (any, for a row
    // without article, which then takes the serial's article) into the row.
    void Cercaseriale1Click();
    // "Proponi seriale": the serials chosen for the row's quantity, the row
    // split into one row per serial right after it.
    void Proponiseriale1Click();
    // "Consulta seriale": the search window on the row's serial.
    void Consultaseriale1Click();
    // "SERIALI VIRT.": every article row without serial becomes one row per
    // unit, each with a new virtual serial, where the row stood.
    void FrameDDTTestoButton1ButtonSerialiVirtualiClick();
    // "COD2 e SERIALE": codes, lot and dates of the row's serial.
    void FrameDDTTestoButton1ButtonCod2SerialeClick();
    // The quantity change in step with the order, from the rows page.
    void Modificaquantitconsincrosuordine1Click();
    // The same from the barcode check page, for the check table's current
    // article (`presente` false when the check table is empty). The check
    // frame saves its state first (false stops) and reloads itself after.
    void Modificaquantitconsincrosuordine2Click(bool presente, const QString& articolo, const QString& estensione,
                                                const std::function<bool()>& salvaSituazione = {},
                                                const std::function<void()>& ricaricaVerifica = {});

    // The creation's copy of the current row: appended with the next row
    // number, without order reference, quantity and serial, left in edit.
    void DuplicaRigaCorrente();

private:
    TFrameDDTTestoEdit& frame() const;
    plat::MemTable& righe() const;
    TDataModuleLert& modulo() const;
    bool righeAssenti() const;
    void chiudiRigaInCorso();
    QString campoRiga(const char* nome) const;
    QString campoNota(const char* nome) const;
    QString magazzinoRicerca() const;
    bool caricoOrdinato(const QString& nriga);
};

// Creates the commands on the editor (once, while it builds its frames).
TComandiSerialiDDT* CollegaComandiSerialiDDT(TDDTForm& editor);

} // namespace warf
