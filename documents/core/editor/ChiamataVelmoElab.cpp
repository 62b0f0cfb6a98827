#include "documents/core/editor/ChiamataVelmoElab.h"

#include "platform/siblings/SiblingLibrary.h"
#include "platform/ui/Messages.h"

namespace warf {

namespace {

void errore(const QString& testo) { plat::messageDlg(testo, plat::MsgType::Error, plat::mbOK); }

void funzioneMancante(const char* funzione)
{
    errore(QStringLiteral("Non trovata funzione ") + QString::fromLatin1(funzione) + QStringLiteral(" nel file VelmoElab.dll"));
}

// The library of the open run, nullptr outside one.
plat::SiblingLibrary* libreriaDelLotto = nullptr;

// The library's function, nullptr after its message when missing.
void* funzioneDi(plat::SiblingLibrary& libreria, const char* funzione, const TTestiVelmoElab& testi)
{
    void* indirizzo = libreria.resolve(funzione);
    if (!indirizzo) testi.Mostra(testi.FunzioneMancante);
    return indirizzo;
}

// Runs `chiamata` on the function's address: false after its message when
// the call raised.
bool esegui(void* indirizzo, const TTestiVelmoElab& testi, const std::function<void(void*)>& chiamata)
{
    try {
        chiamata(indirizzo);
        return true;
    } catch (const std::exception& e) {
        testi.Mostra(testi.Fallita(QString::fromUtf8(e.what())));
    } catch (...) {
        testi.Mostra(testi.Fallita(QString()));
    }
    return false;
}

// The library a window holds for its calls (ChiamaVelmoElab on a window),
// a child of the window, ended with it. One that could not load the
// library holds nothing, and the window does not try again at each call.
class TenutaFinestra : public QObject {
public:
    TenutaFinestra(QObject& finestra, const QString& scopo) : QObject(&finestra), scopo_(scopo)
    {
        setObjectName(QStringLiteral("TenutaVelmoElab"));
        if (!libreria_.load(QStringLiteral("VelmoElab.dll"))) return;
        if (auto tieni = libreria_.function<void (*)()>("TieniContestiVelmoElab")) tieni();
        tiene_ = true;
    }
    ~TenutaFinestra() override
    {
        if (!tiene_) return;
        try {
            if (auto lascia = libreria_.function<void (*)()>("LasciaContestiVelmoElab")) lascia();
        } catch (...) {
            // The kept contexts end with the library all the same.
        }
        if (!libreria_.unload()) errore(QStringLiteral("Errore interno nella DLL esterna per ") + scopo_);
    }
    TenutaFinestra(const TenutaFinestra&) = delete;
    TenutaFinestra& operator=(const TenutaFinestra&) = delete;
    plat::SiblingLibrary* Libreria() { return tiene_ ? &libreria_ : nullptr; }

private:
    plat::SiblingLibrary libreria_;
    QString scopo_;
    bool tiene_ = false;
};

} // namespace

struct TLottoVelmoElab::Dati {
    plat::SiblingLibrary libreria;
    QString scopo;
    bool proprio = false;  // this run loaded the library
};

TLottoVelmoElab::TLottoVelmoElab(const QString& scopo) : d_(std::make_unique<Dati>())
{
    d_->scopo = scopo;
    if (libreriaDelLotto || !d_->libreria.load(QStringLiteral("VelmoElab.dll"))) return;
    d_->proprio = true;
    libreriaDelLotto = &d_->libreria;
    if (auto apri = d_->libreria.function<void (*)()>("ApriLottoVelmoElab")) apri();
}

TLottoVelmoElab::~TLottoVelmoElab()
{
    if (!d_->proprio) return;
    libreriaDelLotto = nullptr;
    try {
        if (auto chiudi = d_->libreria.function<void (*)()>("ChiudiLottoVelmoElab")) chiudi();
    } catch (...) {
        // The run's contexts end with the library all the same.
    }
    if (!d_->libreria.unload()) errore(QStringLiteral("Errore interno nella DLL esterna per ") + d_->scopo);
}

bool TLottoVelmoElab::Attivo() const { return d_->proprio; }

namespace {

// The texts of a call that shows the module's own messages.
TTestiVelmoElab testiDi(const char* funzione, const QString& scopo)
{
    TTestiVelmoElab t;
    t.FileMancante = QStringLiteral("Non trovato il file VelmoElab.dll");
    t.FunzioneMancante =
        QStringLiteral("Non trovata funzione ") + QString::fromLatin1(funzione) + QStringLiteral(" nel file VelmoElab.dll");
    t.Fallita = [scopo](const QString& testo) {
        return QStringLiteral("Errore nell'accesso alla DLL esterna per ") + scopo +
               (testo.isEmpty() ? QString() : QStringLiteral("\r\r") + testo);
    };
    t.LiberazioneFallita = QStringLiteral("Errore interno nella DLL esterna per ") + scopo;
    t.Mostra = errore;
    return t;
}

} // namespace

bool ChiamaVelmoElab(const char* funzione, const QString& scopo, const std::function<void(void*)>& chiamata)
{
    return ChiamaVelmoElab(funzione, testiDi(funzione, scopo), chiamata);
}

bool ChiamaVelmoElab(const char* funzione, const TTestiVelmoElab& testi, const std::function<void(void*)>& chiamata)
{
    // Within a run the run's library answers, and stays loaded.
    if (libreriaDelLotto) {
        void* indirizzo = funzioneDi(*libreriaDelLotto, funzione, testi);
        return indirizzo && esegui(indirizzo, testi, chiamata);
    }
    plat::SiblingLibrary libreria;
    if (!libreria.load(QStringLiteral("VelmoElab.dll"))) {
        testi.Mostra(testi.FileMancante);
        return false;
    }
    void* indirizzo = funzioneDi(libreria, funzione, testi);
    if (!indirizzo) return false;
    const bool eseguita = esegui(indirizzo, testi, chiamata);
    if (!libreria.unload()) {
        if (!testi.LiberazioneFallita.isEmpty()) testi.Mostra(testi.LiberazioneFallita);
        return false;
    }
    return eseguita;
}

bool ChiamaVelmoElab(QObject& finestra, const char* funzione, const QString& scopo,
                     const std::function<void(void*)>& chiamata)
{
    if (libreriaDelLotto) return ChiamaVelmoElab(funzione, scopo, chiamata);
    auto* tenuta = static_cast<TenutaFinestra*>(
        finestra.findChild<QObject*>(QStringLiteral("TenutaVelmoElab"), Qt::FindDirectChildrenOnly));
    if (!tenuta) tenuta = new TenutaFinestra(finestra, scopo);
    plat::SiblingLibrary* libreria = tenuta->Libreria();
    if (!libreria) return ChiamaVelmoElab(funzione, scopo, chiamata);
    TTestiVelmoElab t = testiDi(funzione, scopo);
    void* indirizzo = funzioneDi(*libreria, funzione, t);
    return indirizzo && esegui(indirizzo, t, chiamata);
}

bool VelmoElabOffre(const char* funzione, const char* nomeNelMessaggio)
{
    plat::SiblingLibrary libreria;
    if (!libreria.load(QStringLiteral("VelmoElab.dll"))) {
        errore(QStringLiteral("Non trovato il file VelmoElab.dll"));
        return false;
    }
    const bool trovata = libreria.resolve(funzione) != nullptr;
    libreria.unload();
    if (!trovata) funzioneMancante(nomeNelMessaggio ? nomeNelMessaggio : funzione);
    return trovata;
}

} // namespace warf
