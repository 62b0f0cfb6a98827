#pragma once
// The window of the sixteen classification lists (CLASSIFICAZIONE1 to
// CLASSIFICAZIONE16) on the register pattern. A list linked to the list
// before it shows, on both frames, the parent code of each row with the
// parent row's descriptions, and offers the parent search.
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "framework/ui/register/Registro.h"
#include "platform/db/Query.h"

namespace warf {

class TDataModuleWarf;

// The fields of a classification row, with the decoding of the parent
// code typed or shown.
class TCampiClassList : public QWidget {
    Q_OBJECT
public:
    TCampiClassList(bool modificabile, QWidget* parent = nullptr);
    ~TCampiClassList() override;

    QLineEdit* EditCodice;
    QLineEdit* EditDescrizione;
    QLineEdit* EditDescrizione1;
    QLineEdit* EditDescrizione2;
    QLineEdit* EditDescrizione3;
    QLineEdit* EditCodiceCollegamento;
    QLabel* StaticDescrizione;
    QLabel* StaticDescrizione1;
    QPushButton* ButtonCodice;
    QPushButton* ButtonDescrizione;
    QPushButton* ButtonCodiceCollegamento;
    QTimer* TimerCollegamento;
    plat::Transaction Transazione2;
    plat::Query QueryCollegamento;

    QString Tabella, TabellaPadre;
    void Inizializza(TTabXForm* ctx, const QString& tabella, const QString& tabellaPadre);
    void AbilitaCollegamento(bool on);
    // Reads the parent's descriptions now (the timer's work).
    void DecodificaCollegamento();

private:
    void collegamentoCambiato();
    bool modificabile_;
};

class TFrameClassListEdit1 : public TFrameRegistroEdit1 {
    Q_OBJECT
public:
    explicit TFrameClassListEdit1(QWidget* parent = nullptr);
    TCampiClassList* Campi;
    void Inizializza(TTabXForm* ctx, plat::Dataset* lista, const QString& tabella, const QString& tabellaPadre);
    void AbilitaCollegamento(bool on) { Campi->AbilitaCollegamento(on); }

private:
    void mostra();
    plat::Dataset* lista_ = nullptr;
};

class TFrameClassListEdit2 : public TFrameRegistroEdit2 {
    Q_OBJECT
public:
    explicit TFrameClassListEdit2(QWidget* parent = nullptr);
    TCampiClassList* Campi;
    TTabXForm* Contesto = nullptr;
    plat::Dataset* Lista = nullptr;
    int CodiceProgetto = 200;
    int SituazioneRicerca = 38, SituazioneGrigliaRicerca = 39;

    void Inizializza(TTabXForm* ctx, plat::Dataset* lista, const QString& tabella, const QString& tabellaPadre);
    void AbilitaCollegamento(bool on) { Campi->AbilitaCollegamento(on); }
    void AbilitaControlli(bool on) override;
    void SettaPerInserimento(const QString& codice);
    void SettaPerEditazione();
    bool Memorizza(const QString& codice, int modo);
    // The universal search on the parent list; the answer becomes the link
    // code.
    void ButtonCodiceCollegamentoClick();
    // The request text of that search.
    QString RichiestaRicercaCollegamento() const;
};

class TClassListForm : public TFinestraRegistro {
    Q_OBJECT
public:
    TClassListForm(TDataModuleBase** slotDataModule, const QString& tabella, const QString& tabellaPadre,
                   QWidget* parent = nullptr);
    TDataModuleWarf* DM() const;

    QString TabellaPadre;
    TFrameClassListEdit1* FrameClassListEdit1_1;
    TFrameClassListEdit2* FrameClassListEdit2_1;
    TZynGrid* GridClass() const { return Griglia; }

    // Shows the link controls of both frames.
    void AbilitaCollegamento(bool on);

protected:
    bool ChiediNuovoCodice(QString& codice) override;
    void SettaPerInserimento(const QString& codice) override { FrameClassListEdit2_1->SettaPerInserimento(codice); }
    void SettaPerEditazione() override { FrameClassListEdit2_1->SettaPerEditazione(); }
    bool Memorizza(const QString& codice, int modo) override { return FrameClassListEdit2_1->Memorizza(codice, modo); }
};

// The table, parent table and link switch of list n (1 to 16).
struct TDefClassList {
    QString Tabella;
    QString TabellaPadre;     // empty: not linkable
    QString Interruttore;     // "CollegaClass" + parent number
};
TDefClassList DefinizioneClassList(int n);

// Creates the window of list n on the data module and shows its link
// controls when the list is linked (the company switch is "1").
TClassListForm* CreaClassListForm(TDataModuleBase** slotDataModule, int n);

} // namespace warf
