#pragma once
// The customer and supplier data module: created by each register window
// (and by the tools that register parties) on its call context. It keeps
// two auxiliary queries, a private snapshot transaction without waits, the
// layout codes of the register windows and their look-ups, and what every
// new customer or supplier goes through: the proposal of a new code from the
// configured code ranges, the test that a code is free and the new-code
// dialog.
#include <QString>

#include "framework/db/IstruzioneAlPrimoUso.h"
#include "framework/entry/Apertura.h"
#include "platform/db/Query.h"

namespace warf {

class TDataModuleAzinel;

class TDataModuleCliForF : public TDataModuleBase {
    Q_OBJECT
public:
    // Raises plat::DbError when the company archive is not connected.
    explicit TDataModuleCliForF(TTabXForm** slotContesto, QObject* owner = nullptr);
    ~TDataModuleCliForF() override;

    // Components. Transazione2 (inherited): "isc_tpb_concurrency" and
    // "isc_tpb_nowait", active from creation.
    plat::Query QueryAux1;  // company archive, the context's main transaction
    plat::Query QueryAux2;  // company archive, Transazione2

    // The company data module of a register window that needs one: the
    // window creates it, puts it here and frees it; empty otherwise.
    TDataModuleAzinel* ModuloAzinel = nullptr;

    // Layout project and situation codes: keys of stored window positions
    // and grid layouts, fixed.
    const int CodiceProgetto = 201;
    const int SitFormClienti = 3, SitGrigliaClienti = 4;
    const int SitFormFornitori = 36, SitGrigliaFornitori = 37;
    const int SitFormCodIva = 6, SitGrigliaCodIva = 7;
    const int SitFormZona = 19, SitGrigliaZona = 20;
    const int SitClassificazione1Clienti = 21;
    const int SitClassificazione2Clienti = 23;
    const int SitFormClassificazione1Fornitori = 32, SitGrigliaClassificazione1Fornitori = 33;
    const int SitFormClassificazione2Fornitori = 34, SitGrigliaClassificazione2Fornitori = 35;
    const int SitFormFornitoreDaCliente = 46, SitGrigliaFornitoreDaCliente = 47;
    const int SitFormClienteDaFornitore = 65, SitGrigliaClienteDaFornitore = 66;

    // The new-code dialog for a customer or a supplier. On OK `codice` is
    // the new code and `viaPI` tells whether the helper program already
    // wrote the row from the VAT number; on Cancel both are empty/false.
    void NuovoCliente(QString& codice);
    void NuovoClienteConPI(bool offriPI, bool& viaPI, QString& codice);
    void NuovoFornitore(QString& codice);
    void NuovoFornitoreConPI(bool offriPI, bool& viaPI, QString& codice);

    // The proposed code for criterion 0 (no range) or 1 to 3 (range).
    // A range start that is no whole number raises std::runtime_error.
    void NuovoCodiceClienteTipo(int criterio, QString& codice);
    void NuovoCodiceFornitoreTipo(int criterio, QString& codice);

    // Whether the code is taken, seen through a freshly restarted
    // Transazione2 (rows committed by others meanwhile count).
    bool CodiceClienteGiaInUso(const QString& codice);
    bool CodiceFornitoreGiaInUso(const QString& codice);

    // Company settings through QueryAux1's transaction. A new row stores
    // the text with the quote rule (NULL when empty); an existing row is
    // updated with the text as given. False when the statement fails.
    void ValoreTabX(const QString& nome, bool perUtente, QString& testo);
    QString ValoreTabX(const QString& nome, bool perUtente = false);
    bool SettaValoreTabX(const QString& nome, const QString& testo, bool perUtente);

    // One value of a record copied to the clipboard: the text between the
    // first "<nome>" and the first "</nome>" after it; empty when either
    // tag is missing.
    void CopiaValoreDaClipboard(const QString& nome, QString& valore);
    static QString EstraiValoreAppunti(const QString& testo, const QString& nome);

    // Links the party of `tabella` ("CLIENTI" or "FORNITO") to the bank of
    // BANCHE with that ABI and CAB; nothing when no bank has them. A failed
    // update is saved to "DMCliForF.sql" and reported.
    void AgganciaBancaDaAbiECab(const QString& codice, const QString& abi, const QString& cab,
                                const QString& tabella);

private:
    void nuovoConPI(QChar tipo, bool offriPI, bool& viaPI, QString& codice);
    bool codiceInUso(const QString& tabella, const QString& codice);

    // The settings' and the codes' look-ups, each prepared once for the
    // module's life: a reception numbers a new customer for every order.
    TIstruzioniPerTesto istruzioni_;
};

// A whole number of a settings text (surrounding blanks ignored).
bool LeggiIntero(const QString& testo, qint64& valore);

} // namespace warf
