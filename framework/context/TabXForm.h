#pragma once
// The call context: one per window opened by the host. It holds the user
// and company, the call parameter table, the user database and the
// connections to the company archive, the price-list archive and three
// spare archives, and the operations on users, parameters and the host's
// window registry.
#include <QObject>
#include <QString>
#include <QStringList>
#include <map>

#include "framework/db/IstruzioneAlPrimoUso.h"
#include "platform/data/MemTable.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

namespace plat {
class SpeedButton;
}

namespace warf {

class TTabXForm : public QObject {
    Q_OBJECT
public:
    // Modo: 0 user database (the only mode the module uses), 1 ini files,
    // 3 nothing.
    TTabXForm(QObject* owner, int modo);
    ~TTabXForm() override;

    // Call parameter table.
    plat::MemTable MemTabX;

    // Archives: 1 company, 2 price list, 3-5 spare.
    plat::Database IBDatabase1, IBDatabase2, IBDatabase3, IBDatabase4, IBDatabase5;
    plat::Transaction IBTransaction1, IBTransaction2, IBTransaction3, IBTransaction4, IBTransaction5;
    // The user database, its transaction and the public query other code
    // runs its own statements through.
    plat::Database IBDatabaseUser;
    plat::Transaction TransazioneUser;
    plat::Query QueryQorvine;

    int NumUtente = 0;
    QString NomeUtente;
    QString Ditta;
    int Modo = 0;
    QString FileVerde, FileRosso;
    // The host executable's folder, with a trailing separator.
    QString CartellaProgramma;

    // Users.
    void SetUserPerNum(int numero);
    void SetUserPerNome(const QString& nome);
    int GetNumUser() const { return NumUtente; }
    QString GetNomeUser() const { return NomeUtente; }
    QString DecodificaNomeUser(int numero);
    int ProfiloSicurezzaUtente();
    bool VerificaPasswordUser(const QString& nome, const QString& password);
    void CaricaUser(QStringList& lista);

    // Call parameters.
    QString GetV(const QString& nome) const;
    bool SetV(const QString& nome, const QString& testo);
    QString GetM(const QString& nome) const;
    bool SetM(const QString& nome, const QString& memo);
    void Inserisci(const QString& tipo, const QString& nome, const QString& numero, const QString& testo,
                   const QString& data, const QString& memo, const QString& livello1, const QString& livello2,
                   const QString& utente);

    // User parameters.
    QString CaricaParametro(const QString& parametro);
    void SettaParametro(const QString& parametro, const QString& valore);
    void ScriviParametroQorvine(const QString& intestazione, const QString& parametro, const QString& valore);
    void ScriviQorvine(int numero);
    void CaricaQorvine(int numero) {}

    bool ScritturaHandleDiApertura(int idFinestra, int handle);
    void IniScriptForm(const QString& progetto, const QString& scriptForm, const QString& contesto,
                       const QString& utente, const QString& script, const QString& forza);
    void SetVerde(const QString& file) { FileVerde = file; }
    void SetRosso(const QString& file) { FileRosso = file; }
    void SettaFileIni(const QString& sezione, const QString& chiave, const QString& valore);
    void AvviaFunzXDll(const QString& dll, const QString& funzione, int valore);

    // Company parameters, generators and dataset editing
    // (bodies in framework/context/parametri/).
    //
    // A list window's bookmark: the row's identity in the open dataset and
    // the value of its first column (the key), by which the row is found
    // again after the dataset was reopened.
    struct TSegnalibro {
        plat::Dataset::Bookmark Riga = 0;
        QVariant Chiave;
    };
    // Company settings (TABX) on IBDatabase1 with IBTransaction1.
    QString ValoreTabX(const QString& nome, bool perUtente);
    // The general values of several settings in one statement (a window's
    // opening reads its settings at once); with `dellUtente`, the current
    // user's own values of the same names too (as ValoreTabX per user).
    std::map<QString, QString> ValoriTabX(const QStringList& nomi, std::map<QString, QString>* dellUtente = nullptr);
    // The same on another transaction of IBDatabase1 (a batch job's own,
    // which then starts no other transaction for its settings), through
    // the statements these reads keep.
    std::map<QString, QString> ValoriTabX(const QStringList& nomi, plat::Transaction& tr);
    QString ValoreMTabX(const QString& nome, bool perUtente);
    bool SettaValoreTabX(const QString& nome, const QString& testo, bool perUtente);
    bool SettaValoreMTabX(const QString& nome, const QString& memo, bool perUtente);
    QString ValoreTabXUserCheckGen(const QString& nome);
    // Project-scoped parameters (TIPO "TBX") of the current user.
    bool VerificaEsistenzaInTabX(const QString& codProgetto, const QString& codSituazione, const QString& nome);
    bool AggiungiParametroInTabX(const QString& codProgetto, const QString& codSituazione, const QString& nome,
                                 const QString& numero, const QString& testo, const QString& data, const QString& memo,
                                 const QString& livello1, const QString& livello2);
    bool ScriviParametroInTabX(const QString& codProgetto, const QString& codSituazione, const QString& nome,
                               const QString& numero, const QString& testo, const QString& data, const QString& memo);
    bool CaricaParametroDaTabX(const QString& codProgetto, const QString& codSituazione, const QString& nome,
                               const QString& numero = QString(), const QString& testo = QString(),
                               const QString& data = QString(), const QString& memo = QString(),
                               const QString& livello1 = QString(), const QString& livello2 = QString());
    void AggiornaParametriTabX();
    // Generators.
    QString ValoreGeneratore(const QString& generatore);
    bool CheckGeneratore(plat::Dataset& dataSet, const QString& generatore);
    bool CreaGeneratore(plat::Dataset& dataSet, TSegnalibro& bookmark, bool& conBookmark, plat::SpeedButton* pulsante,
                        const QString& generatore);
    bool SetGeneratore(plat::Dataset& dataSet, TSegnalibro& bookmark, bool& conBookmark, plat::SpeedButton* pulsante,
                       const QString& generatore, qint64 valore);
    // Dataset editing with a status button (tag 1 and FileRosso while
    // changes are pending, tag 0 and FileVerde otherwise).
    void ChiudiTransazione(plat::Dataset& dataSet, TSegnalibro& bookmark, bool& conBookmark, plat::SpeedButton* pulsante);
    void AggiornaTabella(plat::Dataset& dataSet, const TSegnalibro& bookmark, bool tornaAlBookmark);
    void ChiudiTransEAggiorna(plat::Dataset& dataSet, TSegnalibro& bookmark, bool& conBookmark,
                              plat::SpeedButton* pulsante);
    void EventoBeforeEditDataSet(plat::Dataset& dataSet, plat::SpeedButton* pulsante, const QString& tabella);
    void NuovoIntSuLast(plat::Dataset& dataSet, TSegnalibro& bookmark, bool& conBookmark, plat::SpeedButton* pulsante);
    void NuovoIntSuMax(plat::Dataset& dataSet, TSegnalibro& bookmark, bool& conBookmark, plat::SpeedButton* pulsante,
                       const QString& tabella);
    void NuovoIntSuGeneratore(plat::Dataset& dataSet, TSegnalibro& bookmark, bool& conBookmark,
                              plat::SpeedButton* pulsante, const QString& tabella, const QString& generatore);
    void NuovoIntSuGenSQL(plat::Dataset& dataSet, TSegnalibro& bookmark, bool& conBookmark, plat::SpeedButton* pulsante,
                          const QString& tabella, const QString& generatore);
    void Annulla(plat::Dataset& dataSet, TSegnalibro& bookmark, bool& conBookmark, plat::SpeedButton* pulsante);
    void Chiudi(plat::Dataset& dataSet, TSegnalibro& bookmark, bool& conBookmark, plat::SpeedButton* pulsante);
    void AggiornamentoDaPulsante(plat::Dataset& dataSet, TSegnalibro& bookmark, bool& conBookmark,
                                 plat::SpeedButton* pulsante);
    bool Elimina(plat::Dataset& dataSet, TSegnalibro& bookmark, bool& conBookmark, plat::SpeedButton* pulsante);
    void Azzera(plat::Dataset& dataSet, TSegnalibro& bookmark, bool& conBookmark, plat::SpeedButton* pulsante,
                const QString& tabella);
    // Prints the dataset through the report library.
    void LanciaStampaConDll(const QString& titoloStampa, const QString& nomeReport, plat::Dataset& dataSet);

    // Connections (see framework/db/Connessione.h).
    bool ConnettiDatabase0(const QString& percorso);
    bool ConnettiDatabase1(const QString& nome);
    bool ConnettiDatabase2(const QString& nome);
    bool ConnettiDatabase3(const QString& nome);
    bool ConnettiDatabase4(const QString& nome);
    bool ConnettiDatabase5(const QString& nome);

    // The ini file of the user in mode 1.
    QString FileIniUtente() const;

private:
    // The settings' reads, each text prepared once.
    TIstruzioniPerTesto istruzioniTabX_;
    int rigaDi(const QString& nome) const;
    bool connetti(plat::Database& db, const QString& percorso);
    void creaTabScript();
};

// Splits an archive path into its folder (up to and including the last
// separator or colon) and its file name.
void DividiPercorsoArchivio(const QString& percorso, QString& cartella, QString& nomeFile);

} // namespace warf
