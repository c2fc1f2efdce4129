/*
 * Turns a model file on disk into ModelContents or a ModelProblem. The file is memory-mapped under
 * kMaxModelFileBytes and handed to the layout's parser with a callback that releases pages the
 * parser has passed. The result is refused if the file changed while mapped. ReadModelFile hands a
 * good model to CScene::Adopt, and ModelProblemText gives each problem in French or English.
 */
#include "tessaro/scene/model_file.h"

#include <cerrno>
#include <new>

#include "platform/files/mapped_file.h"
#include "platform/files/paths.h"
#include "tessaro/scene/scene.h"

namespace tessaro {
namespace {

// Maps the errno of a failed open or read onto a problem; any code not listed counts as
// NotReadable.
ModelProblem ProblemOfErrno(int error)
{
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return ModelProblem::NotFound;
        case EFBIG:
            return ModelProblem::TooLarge;
        case ENOMEM:
            return ModelProblem::NoMemory;
        default:
            return ModelProblem::NotReadable;
    }
}

}  // namespace

ModelProblem ReadModelHead(const std::string& path, size_t n, std::string& head)
{
    if (plat::ReadFileHead(path, head, n)) return ModelProblem::None;
    return ProblemOfErrno(errno);
}

std::optional<ModelContents> ParseModelFile(const std::string& path, const ModelParser& parse,
                                            ModelProblem* problem)
{
    // Sets problem only when one is given and yields nullopt, so each refusal is a single return.
    auto refuse = [&](ModelProblem why) {
        if (problem) *problem = why;
        return std::nullopt;
    };
    try {
        plat::MappedFile file;
        if (!file.Open(path, kMaxModelFileBytes)) return refuse(ProblemOfErrno(errno));
        // The pages read past are let go a few megabytes at a time.
        constexpr size_t kLetGoStep = size_t{32} << 20;
        size_t letGo = 0;
        const BytesDone done = [&](size_t offset) {
            // Pages are released only once the parser is at least 32 MB past the last release
            // point: with letGo at 0, offsets below 33554432 do nothing, while an offset of 40 MB
            // lets go of everything before it and moves letGo there.
            if (offset < letGo + kLetGoStep) return;
            file.LetGoBefore(offset);
            letGo = offset;
        };
        // The problem reported when the parser fails without setting why.
        ModelProblem why = ModelProblem::NotAModel;
        std::optional<ModelContents> model = parse(file.Bytes(), done, &why);
        // A file cut short while it was read gave zeros in place of its bytes.
        if (file.Changed()) return refuse(ModelProblem::NotReadable);
        if (!model) return refuse(why);
        if (problem) *problem = ModelProblem::None;
        return model;
    } catch (const std::bad_alloc&) {
        return refuse(ModelProblem::NoMemory);
    }
}

int32_t ReadModelFile(CScene& scene, const std::string& path, const ModelParser& parse, ModelProblem* problem)
{
    std::optional<ModelContents> model = ParseModelFile(path, parse, problem);
    if (!model) return 0;
    try {
        // The contents are moved into the scene; a bad_alloc thrown during Adopt is reported as
        // NoMemory with a result of 0.
        scene.Adopt(std::move(*model));
    } catch (const std::bad_alloc&) {
        if (problem) *problem = ModelProblem::NoMemory;
        return 0;
    }
    return 1;
}

const char* ModelProblemText(ModelProblem problem, uint16_t language)
{
    const bool english = language == plat::kLanguageEnglish;
    switch (problem) {
        case ModelProblem::None:
            return "";
        case ModelProblem::NotFound:
            return english ? "file not found" : "fichier introuvable";
        case ModelProblem::NotReadable:
            return english ? "file cannot be read" : "fichier illisible";
        case ModelProblem::TooLarge:
            return english ? "file too large (over 768 MB): not a model"
                           : "fichier trop volumineux (plus de 768 Mo) : ce n'est pas un modèle";
        case ModelProblem::NotAModel:
            return english ? "not a model" : "ce n'est pas un modèle";
        case ModelProblem::CutShort:
            return english ? "file cut short: it ends before the model does"
                           : "fichier tronqué : il s'arrête avant la fin du modèle";
        case ModelProblem::NoMemory:
            return english ? "not enough memory for this model" : "mémoire insuffisante pour ce modèle";
    }
    // Reached only for a value outside the listed enumerators.
    return "";
}

}  // namespace tessaro
