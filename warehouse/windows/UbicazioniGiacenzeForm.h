#pragma once
// The stock of articles at storage locations (UBICAZIONIGIACENZE): one row
// per warehouse, location, article and extension. Warehouse staff correct
// the rows by hand here; the row editors of transport notes and customer
// orders open it on one warehouse and article to pick a location
// (ConsultazioneConRitorna). A register on the shared pattern with a key of
// four columns: "&Nuovo" writes nothing until "&Memorizza", which stores the
// whole row (a key that exists already is overwritten).
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "framework/ui/register/Registro.h"

namespace warf {

class TDataModuleWarf;

// The eight fields of a row, in order: their captions and columns.
struct TCampoUbicazione {
    QString Etichetta;
    QString Colonna;
};
const std::array<TCampoUbicazione, 8>& CampiUbicazioneGiacenza();

// The list page: the current row, read only, and the commands.
class TFrameUbicazioniGiacenzeEdit1 : public TFrameRegistroEdit1 {
    Q_OBJECT
public:
    explicit TFrameUbicazioniGiacenzeEdit1(QWidget* parent = nullptr);
    std::array<QLineEdit*, 8> Edit{};
    // "Ritorna &Z": shown only when the window is a look-up.
    QPushButton* ButtonRitorna;
    void Inizializza(plat::Dataset* lista);
    void AbilitaControlli(bool on) override;

private:
    void mostra();
    plat::Dataset* lista_ = nullptr;
};

// The edit page: eight plain edits.
class TFrameUbicazioniGiacenzeEdit2 : public TFrameRegistroEdit2 {
    Q_OBJECT
public:
    explicit TFrameUbicazioniGiacenzeEdit2(QWidget* parent = nullptr);
    std::array<QLineEdit*, 8> Edit{};
    QLineEdit* EditMagazzino() const { return Edit[0]; }
    QLineEdit* EditUbicazione() const { return Edit[1]; }
    QLineEdit* EditArticolo() const { return Edit[2]; }
    QLineEdit* EditEstensione() const { return Edit[3]; }
    QLineEdit* EditQtaPresente() const { return Edit[4]; }
    QLineEdit* EditQtaImpegnata() const { return Edit[5]; }
    QLineEdit* EditDataCarico() const { return Edit[6]; }
    QLineEdit* EditDataScarico() const { return Edit[7]; }

    TTabXForm* Contesto = nullptr;
    void Inizializza(TTabXForm* ctx) { Contesto = ctx; }
    // Every edit empty, the key editable.
    void SettaPerInserimento();
    // The row's values as text, the key read only.
    void SettaPerEditazione(plat::Dataset& lista);
    // Checks the typed values (the field is named in the warning) and
    // stores the row by its key, inserting it when missing; `chiave`
    // receives the key stored, as bound. False, with nothing written, on a
    // refused value or a failed statement.
    bool Memorizza(QVariantList& chiave);
};

class TUbicazioniGiacenzeForm : public TFinestraRegistro {
    Q_OBJECT
public:
    TUbicazioniGiacenzeForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    TDataModuleWarf* DM() const;

    TFrameUbicazioniGiacenzeEdit1* FrameUbicazioniGiacenzeEdit1;
    TFrameUbicazioniGiacenzeEdit2* FrameUbicazioniGiacenzeEdit2;
    TZynGrid* GridCauMag() const { return Griglia; }
    // The list; after an OK return the caller reads CODICEUBICAZIONE.
    plat::Query& QueryCauMag() { return QueryLista; }

    // The look-up of the row editors: only the rows of the warehouse and
    // article (an empty extension also matches a stored NULL), "Ritorna &Z"
    // shown. The values are bound, never written into the statement.
    void ConsultazioneConRitorna(int magazzino, const QString& articolo, const QString& estensione);
    bool Consultazione() const { return consultazione_; }
    // "Ritorna &Z": closes with OK on the current row.
    void RitornaClick();

protected:
    bool ChiediNuovoCodice(QString&) override { return true; }
    void SettaPerInserimento(const QString&) override { FrameUbicazioniGiacenzeEdit2->SettaPerInserimento(); }
    void SettaPerEditazione() override { FrameUbicazioniGiacenzeEdit2->SettaPerEditazione(QueryLista); }
    bool Memorizza(const QString& codice, int modo) override;

private:
    bool consultazione_ = false;
};

} // namespace warf
