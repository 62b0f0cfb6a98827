#pragma once
// The search page of the journal: ten criteria that narrow the list of
// registrations, each beside the same column of the current registration,
// and the command column of the registers' search pages.
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTimer>

#include "framework/ui/register/Registro.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Form.h"

namespace warf {

class TDataModuleContabF;
class TEditData;
class TTabXForm;

// The typed criteria, as text.
struct TCriteriPartita {
    QString DataRegistrazione, NRegistrazione, DataDocumento, NDocumento, TipoRegIva, NRegIva, NProtocollo, Causale,
        DescrizioneSupplementare, CodiceInterno;
};

// The conditions of the valid criteria, in the order of the page: for each
// the line "  AND" and its condition, the value bound; the summary pieces
// in the same order. A date that is no date, a number that is no integer
// (or does not fit its column) is left out without a word; a quote typed in
// a text becomes "´", as stored texts hold it.
TFrammentoSql CriteriRicercaPartita(const TCriteriPartita& c);

class TFramePartitaRicerche : public plat::Frame {
    Q_OBJECT
public:
    explicit TFramePartitaRicerche(QWidget* parent = nullptr);

    TTabXForm** TabX = nullptr;
    TDataModuleContabF** ModuloContabile = nullptr;
    // The host's registration source (the current registration's values).
    void SettaSorgente(plat::DataSource* sorgente);

    QPushButton *ButtonDataNumReg, *ButtonDataNumDoc, *ButtonRegIva, *ButtonNProtocollo, *ButtonCausale,
        *ButtonDescrSuppl, *ButtonCodiceInterno;
    TEditData *EditDataRegistrazione, *EditDataDocumento;
    QLineEdit *EditNRegistrazione, *EditNDocumento, *EditTipoRegIva, *EditNRegIva, *EditNProtocollo, *EditCausale,
        *EditDescrizioneCausale, *EditDescrizioneSupplementare, *EditCodiceInterno;
    plat::DBEdit *EditDataRegistrazione2, *EditNRegistrazione2, *EditDataDocumento2, *EditNDocumento2, *EditTipoRegIva2,
        *EditNRegIva2, *EditNProtocollo2, *EditCausale2, *EditDescrizioneSupplementare2, *EditCodiceInterno2;
    QLineEdit* EditDescrizioneCausale2;
    QPushButton *ButtonAttivaSel, *ButtonAnnullaSel, *ButtonRitorna, *ButtonChiudi;
    QTimer TimerCausale, TimerCausale2;

    void Inizializza() {}
    void AbilitaControlli(bool on);
    void AnnullaCriteriDiRicerca();
    TCriteriPartita Criteri() const;
    TFrammentoSql AggiungiSQLCriteriDiRicerca() const { return CriteriRicercaPartita(Criteri()); }

    void RegIvaClick();
    void CausaleClick();

private:
    QString descrizioneCausale(const QString& codice);
};

} // namespace warf
