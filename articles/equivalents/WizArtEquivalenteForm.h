#pragma once
// Equivalent articles: articles that stand for one another form a group
// headed by a main article, kept in three columns of ANAMAG only: every
// member holds the group key in INFO2 (the main article's CODICE, or its
// CODICE2 with the per-user option "Equivalenze_CodPrincipale" 1) and the
// main extension in INFO3; members made by the wizard also hold the main
// code in CODICE3.
//
// TWizArtEquivalenteForm shows the group of an article and, on a main
// article, creates a new equivalent from it ("Crea e Ritorna"): a copy of
// the main record under a new code, or an existing article outside any
// group linked to it, with an optional stock transfer of two movements,
// all in one commit. It also lists the catalogue comparisons
// (CAT_COMPARAZIONI), finds an article by code or comparable code, and
// gives the current picture to the members without one.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/db/Query.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

namespace warf {

class TDataModuleBase;
class TDataModuleWarf;
class TRadioGroup;
class TTabXForm;
class TZynGrid;

// The options of the wizard ("Opzioni").
class TWizArtEqivalenteOpzForm : public plat::Dialog {
    Q_OBJECT
public:
    TWizArtEqivalenteOpzForm(QWidget* owner, TDataModuleBase** slotModulo);
    QCheckBox* CheckEsponiCod2;
    TRadioGroup* RadioCodPrincipale;
    TRadioGroup* RadioModoAssegnaz;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    // Stores the three settings and closes with OK.
    void ButtonOkClick();

private:
    TDataModuleBase** slot_;
};

class TWizArtEquivalenteForm : public plat::Dialog {
    Q_OBJECT
public:
    // On the article whose ID is given, with the caller's warehouse data
    // module (neither created nor freed here).
    TWizArtEquivalenteForm(QWidget* owner, TDataModuleBase** slotModulo, const QString& idArticolo);
    ~TWizArtEquivalenteForm() override;

    // After OK: the ID of the article created, linked or chosen.
    QString IDRitorno;

    // ---- state
    QString IDArticolo;          // the article the window works on
    bool ModoWizard = false;     // the article is a main article
    int QtaPresente = 0;         // of the main article, in the current warehouse
    double PrezzoMedio = 0;
    bool Trasferimento = true;   // "Equivalenze_ModoAssegnaz" 0
    QStringList Comparazioni;    // comparable codes that exist as articles
    bool SolaLettura = false;    // the user reads only

    // ---- main-article strip
    QLineEdit *EditCodPrincipale, *EditEstPrincipale, *EditDescrPrincipale, *EditDescr2Principale, *EditCod2Principale;
    QLabel* LabelCod2Principale;
    QPushButton* ButtonOpzioni;
    // ---- wizard strip
    QWidget* PanelWizard;
    QLineEdit *EditCodNuovoArt, *EditEstNuovoArt, *EditPrVenditaNuovoArt, *EditQtaTrasfNuovoArt;
    QLabel* LabelQtaTrasf;
    // ---- picture, search, grids
    QLabel* ImmagineArticolo;
    QPushButton* ButtonAcqFoto;
    QLineEdit* EditRicerca;
    QPushButton* ButtonRicerca;
    QLabel* LabelUltimaRicerca;
    TZynGrid* GridEquivalenti;
    TZynGrid* GridComparazioni;
    plat::DBEdit* EditID;        // hidden, bound to the selected equivalent's ID
    QTimer TimerID;
    // ---- buttons: wizard row, consultation row
    QWidget *PanelBottoni1, *PanelBottoni2;
    QPushButton *ButtonCreaRitorna, *ButtonChiudi1, *ButtonRitorna1, *ButtonRitorna2, *ButtonChiudi2;

    plat::Query QueryEquivalenti, QueryComparazioni;
    plat::DataSource SourceEquivalenti;

    // ---- steps
    void CheckTrasferimento();
    void RiconosciArtPrincipale();
    void ComponiEquivalentiDaComparazioni();
    // Reopens the equivalents (and so the comparisons) on the row of ID.
    void RiapriEquivalenti(const QString& id);
    void ButtonCreaRitornaClick();
    void ButtonRitornaClick();
    void EseguiRicerca();            // Enter in the search field
    void EditIDChange();
    void TimerIDTimer();
    void ButtonAcqFotoClick();
    void ButtonOpzioniClick();
    // The picture file an article would have (empty when its naming value
    // is empty or it has no row); its existence is not checked.
    QString OttieniNomeFileArt(const QString& id);
    // The group key and main extension the window lists.
    QString Chiave() const;
    QString EstensionePrincipale() const { return EditEstPrincipale->text(); }

protected:
    void onClose(plat::CloseAction& action) override;

private:
    TDataModuleWarf* DM() const;
    TTabXForm* Contesto() const;
    int OpzioneCodPrincipale() const;
    void preparaEquivalenti();
    void preparaComparazioni();
    bool creaOCollega(const QString& codice, const QString& est, bool collega, const QString& idEsistente, int quantita,
                      const QVariant& prezzo);

    TDataModuleBase** slot_;
    bool ricercaGriglia_ = false;
    QString info2Principale_;     // the main article's stored INFO2 (wizard mode)
};

} // namespace warf
