#pragma once
// The registers of the stock movement causals (CAUMAG1) and of the order
// movement causals (CAUORD): twin windows on the register pattern, whose
// frames show the same fields, read-only on the list page and editable on
// the edit page.
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <vector>

#include "framework/ui/register/Registro.h"

namespace warf {

class TDataModuleWarf;

// The fields of a causal as data: what each control shows and which column
// it writes.
struct TDefCampoCausale {
    enum Tipo { Testo, Memo, Intero };
    Tipo tipo;
    QString etichetta;
    QString colonna;
    int lunghezza = 0;   // 0: no limit
};
struct TDefSceltaCausale {
    QString titolo;
    QStringList voci;
    QStringList codici;
    QString colonna;
    // An empty stored value shows the first item.
    bool vuotoComePrimo = false;
};
struct TDefInterruttoreCausale {
    QString etichetta;
    QString colonna;
};

// The controls of one causal frame.
class TCampiCausale : public QWidget {
    Q_OBJECT
public:
    TCampiCausale(const std::vector<TDefCampoCausale>& campi, const std::vector<TDefSceltaCausale>& scelte,
                  const std::vector<TDefInterruttoreCausale>& interruttori, bool modificabile, QWidget* parent = nullptr);

    QLineEdit* EditCodice;
    // In the order of the definitions (the code excluded).
    std::vector<QWidget*> Editor;
    std::vector<QPushButton*> Etichette;
    std::vector<TGruppoScelte*> Scelte;
    std::vector<QCheckBox*> Interruttori;

    QLineEdit* Edit(const QString& colonna) const;
    QPlainTextEdit* Memo(const QString& colonna) const;
    TGruppoScelte* Scelta(const QString& colonna) const;
    QCheckBox* Interruttore(const QString& colonna) const;

    // Every editor, box and group empty; the code shown.
    void Svuota(const QString& codice);
    // Every control from the current row of the dataset.
    void Carica(plat::Dataset& ds);
    // The column values to store. The multipliers are checked in label order:
    // each that is not a whole number adds its label to `errati` (all of
    // them, or only the first when `soloPrimo`).
    std::vector<std::pair<QString, QVariant>> Valori(QStringList& errati, bool soloPrimo) const;

    const std::vector<TDefCampoCausale> DefCampi;
    const std::vector<TDefSceltaCausale> DefScelte;
    const std::vector<TDefInterruttoreCausale> DefInterruttori;
};

// ------------------------------------------------------------------ frames

class TFrameCausaleEdit1 : public TFrameRegistroEdit1 {
    Q_OBJECT
public:
    TFrameCausaleEdit1(TCampiCausale* campi, bool conAggiorna, QWidget* parent = nullptr);
    TCampiCausale* Campi;
    // Binds the frame to the list: the fields follow its current row.
    void Inizializza(plat::Dataset* lista);

private:
    void mostra();
    plat::Dataset* lista_ = nullptr;
};

class TFrameCausaleEdit2 : public TFrameRegistroEdit2 {
    Q_OBJECT
public:
    TFrameCausaleEdit2(TCampiCausale* campi, const QString& tabella, bool soloPrimoErrore, QWidget* parent = nullptr);
    TCampiCausale* Campi;
    TTabXForm* Contesto = nullptr;
    plat::Dataset* Lista = nullptr;
    void Inizializza(TTabXForm* ctx, plat::Dataset* lista)
    {
        Contesto = ctx;
        Lista = lista;
    }
    void SettaPerInserimento(const QString& codice) { Campi->Svuota(codice); }
    void SettaPerEditazione();
    bool Memorizza(const QString& codice, int modo);

private:
    QString tabella_;
    bool soloPrimo_;
};

class TFrameCauMag1Edit1 : public TFrameCausaleEdit1 {
    Q_OBJECT
public:
    explicit TFrameCauMag1Edit1(QWidget* parent = nullptr);
};
class TFrameCauMag1Edit2 : public TFrameCausaleEdit2 {
    Q_OBJECT
public:
    explicit TFrameCauMag1Edit2(QWidget* parent = nullptr);
};
class TFrameCauOrdEdit1 : public TFrameCausaleEdit1 {
    Q_OBJECT
public:
    explicit TFrameCauOrdEdit1(QWidget* parent = nullptr);
};
class TFrameCauOrdEdit2 : public TFrameCausaleEdit2 {
    Q_OBJECT
public:
    explicit TFrameCauOrdEdit2(QWidget* parent = nullptr);
};

// ------------------------------------------------------------------ windows

// What the two causal windows share: the new code's input and checks, the
// frames' fill and store.
class TCausaleForm : public TFinestraRegistro {
    Q_OBJECT
public:
    TCausaleForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    TDataModuleWarf* DM() const;
    TFrameCausaleEdit1* FrameEdit1 = nullptr;
    TFrameCausaleEdit2* FrameEdit2 = nullptr;

protected:
    void Inizializzazione(const QString& titolo, TFrameCausaleEdit1* f1, TFrameCausaleEdit2* f2);
    bool ChiediNuovoCodice(QString& codice) override;
    void SettaPerInserimento(const QString& codice) override { FrameEdit2->SettaPerInserimento(codice); }
    void SettaPerEditazione() override { FrameEdit2->SettaPerEditazione(); }
    bool Memorizza(const QString& codice, int modo) override { return FrameEdit2->Memorizza(codice, modo); }
};

class TCauMag1Form : public TCausaleForm {
    Q_OBJECT
public:
    explicit TCauMag1Form(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    TFrameCauMag1Edit1* FrameCauMag1Edit1;
    TFrameCauMag1Edit2* FrameCauMag1Edit2;
    TZynGrid* GridCauMag() const { return Griglia; }
};

class TCauOrdForm : public TCausaleForm {
    Q_OBJECT
public:
    explicit TCauOrdForm(TDataModuleBase** slotDataModule, QWidget* parent = nullptr);
    TFrameCauOrdEdit1* FrameCauOrdEdit1;
    TFrameCauOrdEdit2* FrameCauOrdEdit2;
    TZynGrid* GridCauOrd() const { return Griglia; }
};

} // namespace warf
