#pragma once
// The scanner inventory's engine: every scanned code is recognised as a
// storage location, a serial of the serial register or a packing-list
// carton, checked against the state of the warehouse and, when accepted,
// recorded in the count log under the current inventory (in the
// positioning mode each serial is also placed on the current location).
// Scanned things are objects of the small TDato tree; the outcome of a
// check is a TMessaggio. Each scan is one unit: a recording commits as a
// whole (a carton with all its serials) or leaves nothing.
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "inventory/windows/ImpoInventarioForm.h"
#include "platform/db/Database.h"

namespace plat {
class Statement;
}

namespace warf {

class TDataModuleWarf;
class TScritturaInventario;

class TDato {
public:
    virtual ~TDato() = default;
    // Runs at construction: empties the object.
    virtual void Inizializza() { Azzera(); }
    // A new, empty object of the same kind.
    virtual std::unique_ptr<TDato> Create() const = 0;
    virtual void Azzera() = 0;
};

class TPosizione : public TDato {
public:
    TPosizione() { Inizializza(); }
    TPosizione(const QString& codice, int magazzino) : Codice(codice), Magazzino(magazzino) {}
    QString Codice;
    int Magazzino = 0;

    std::unique_ptr<TDato> Create() const override { return std::make_unique<TPosizione>(); }
    void Azzera() override;
    void Assegna(const TPosizione& altra);
    static bool Uguale(const TPosizione& a, const TPosizione& b);
};

class TSeriale : public TDato {
public:
    TSeriale() { Inizializza(); }
    QString Barcode;
    QString CodiceArticolo;   // characters 1-12 of the barcode
    QString Modello;          // 1-4
    QString Variante;         // 5-8
    QString Taglia;           // 14-16, the article's extension
    QString Descrizione;
    int MagazzinoIngresso = 0;
    TPosizione Posizione;     // where the serial is placed
    bool Presente = false;
    // The log of the current inventory already holds the barcode (as read
    // with the serial's row).
    bool Inventariato = false;

    std::unique_ptr<TDato> Create() const override { return std::make_unique<TSeriale>(); }
    void Azzera() override;
    void Assegna(const TSeriale& altro);
    // The barcode and the parts cut from it.
    void ImpostaBarcode(const QString& barcode);
    // From a row with CODICEBARCODE, DESCRIZIONE1, MAGAZZINOINGRESSO,
    // UBICAZIONEMAGAZZINO, UBICAZIONEPOSIZIONE, PRESENTE and, when the row
    // has it, INVENTARIATO.
    void CaricaSerialeDaRecord(const plat::Statement& riga);
};

class TCartone : public TDato {
public:
    TCartone() { Inizializza(); }
    TCartone(const TCartone&) = delete;
    TCartone& operator=(const TCartone&) = delete;
    QString Codice;

    std::unique_ptr<TDato> Create() const override { return std::make_unique<TCartone>(); }
    void Azzera() override;
    // Drops the serials it held and makes `numero` empty ones.
    void Imposta(const QString& codice, int numero);
    // Null outside the range.
    TSeriale* Seriale(int indice) const;
    int NumeroSeriali() const { return int(seriali_.size()); }
    void SvuotaSeriali() { seriali_.clear(); }
    // A deep copy.
    void Assegna(const TCartone& altro);

private:
    std::vector<std::unique_ptr<TSeriale>> seriali_;
};

struct TMessaggio {
    enum Tipo { Bloccante = 0, NonBloccante = 1, Nessuno = 2 };
    Tipo tipo = Nessuno;
    QString Testo;
    void Azzera()
    {
        tipo = Nessuno;
        Testo.clear();
    }
};

// What the scanner reads of its window at each scan.
struct TStatoScansione {
    ModalitaInventario Modalita = ModalitaInventario::Fashion;
    QString NomeInventario;
    int Magazzino = 0;
    int Operatore = 0;
    bool NoAvvisoCambioPos = false;         // "Non segnalare cambi posizione ..."
    bool NoAvvisoAssenzaPos = false;        // "Non segnalare assenza di riposizionamento"
    bool SegnalaColliNonPresenti = false;   // "Segnala colli non presenti"
};

// The refusal of every scan that the settings call for; empty when a scan
// may go on.
QString ControlloConfigurazione(const TStatoScansione& stato);

class TScansionatore : public QObject {
    Q_OBJECT
public:
    enum TipoDato { Nessuno = 0, DatoSeriale = 1, DatoPosizione = 2, DatoCartone = 3 };

    // On the data module's context; `stato` is the owner's and outlives the
    // scanner. Its transaction (concurrency, no wait) starts here.
    TScansionatore(QObject* owner, TDataModuleWarf* dm, const TStatoScansione* stato);
    ~TScansionatore() override;

    TMessaggio Messaggio;
    TipoDato Tipo = Nessuno;
    TPosizione Posizione;
    bool PosizioneImpostata = false;
    TSeriale Seriale;    // the last recorded serial
    TCartone Cartone;    // the last recorded carton
    int TotColliPosizione = 0;
    int TotInventariatiPosizione = 0;

    // The recognised object or null, with Tipo and Messaggio set. A failing
    // read raises plat::DbError.
    std::unique_ptr<TDato> Analizza(const QString& testo);
    // Records the object; Messaggio is type 0 with the failure when nothing
    // was recorded.
    void Registra(TDato* dato);
    // The serial check of one serial read by the scanner (its log flag
    // read with it): the message it calls for.
    void CheckSeriale(const TSeriale& s, TMessaggio& m);

private:
    plat::Statement& istruzione(std::unique_ptr<plat::Statement>& s, plat::Transaction& tr, const char* sql);
    void checkCartone(TCartone& c);
    void registraSeriale(const TSeriale& s, const QString& cartone);
    void contaPosizione();
    bool posizionamento() const { return stato_->Modalita == ModalitaInventario::FashionConPosizionamento; }

    TDataModuleWarf* dm_;
    const TStatoScansione* stato_;
    plat::Transaction tr_;
    std::unique_ptr<plat::Transaction> trConteggi_;
    std::unique_ptr<TScritturaInventario> scrittura_;
    std::unique_ptr<plat::Statement> sqlUbicazione_, sqlSeriale_, sqlCartone_, sqlSerialiCartone_, sqlSuggerita_,
        sqlAggiornaSeriale_, sqlConteggi_;
};

} // namespace warf
