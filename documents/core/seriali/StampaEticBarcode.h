#pragma once
// Labels of serial-numbered items and of cartons, collected and printed in
// one run: through the report engine with a label layout, or on a thermal
// printer from the text templates "StampaBarcode23.txt" (serial) and
// "StampaBarcode23Box.txt" (carton) under "BinDir"/Report (found without
// regard to case). The chosen printer gets the jobs; the user's default
// printer is never changed. No message of its own: failures come back as
// texts.
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

namespace plat {
class Statement;
class Transaction;
}

namespace warf {

class TDataModuleLert;
class TStZynStampa2;

struct EtichettaBarcode {
    bool Box = false;
    QString Barcode, Modello, Variante, Estensione, Descrizione, Codice2, Codice;
    QString Classificazione[6];
    QString Immagine, TagliaOperativa, Codice3, TagliaOperativa3, TagliaOperativa4;
};

class TStampaEticBarcode : public QObject {
public:
    // Without a transaction, one of its own (server defaults), freed with
    // the object.
    TStampaEticBarcode(QObject* owner, TDataModuleLert* moduloDocumenti, plat::Transaction* transazione = nullptr);
    ~TStampaEticBarcode() override;

    bool SuTermica = false;
    bool CopiaSuClipboard = false;
    int NumeroCopie = 1;
    int TipoReport = 0;   // 0 ETICHETTA.LBL, 1 ETICHETTA1.LBL, 2 ReportPersonalizzato
    QString ReportPersonalizzato;
    bool MostraAvanzamento = false;
    QString TestoAvanzamento;

    void SettaStampante(const QString& nome) { stampante_ = nome; }
    QString Stampante() const { return stampante_; }

    // NumeroCopie labels of the serial (ANASERMAG); nothing when empty or
    // not registered.
    void AggiungiEtichettaSeriale(const QString& barcode);
    // NumeroCopie labels of the carton: the article of the carton code (cut
    // by the composition mode), the rest as the operative size.
    void AggiungiEtichettaBarcode(const QString& barcode, const QString& codiceCartone);

    bool Stampa(QString& errore);
    bool Anteprima(QString& errore);
    bool EditaReport(QString& errore);
    void Svuota() { Etichette.clear(); }

    // The report-engine request of the labels: layout, mode, fields and one
    // header record per label (values cut to their fields).
    void PreparaRichiesta(TStZynStampa2& richiesta, const QString& titolo);

    std::vector<EtichettaBarcode> Etichette;

private:
    bool eseguiReport(int azione, QString& errore);
    bool stampaTermica(QString& errore);
    void aggiungi(plat::Statement& s, bool box, const QString& barcode, const QString& tagliaOperativa);
    QString immagine(plat::Statement& s);
    plat::Statement& istruzione(std::unique_ptr<plat::Statement>& s, const QString& sql);

    TDataModuleLert* dm_;
    std::unique_ptr<plat::Transaction> propria_;
    plat::Transaction* tr_;
    std::unique_ptr<plat::Statement> seriale_, articolo_;
    QString cartellaTemporanea_, percorsoImmagini_, stampante_;
};

} // namespace warf
